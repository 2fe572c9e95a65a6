/*
 * Splits each send into runs of at most kSendBatch messages, passed on in order. The group number
 * taken at construction marks the sends that can be withdrawn later.
 */
#include "engine/core/RealTimeMidiSender.hpp"

#include "engine/core/EngineConstants.hpp"
#include "engine/wrapper/RealTimeMidiCalls.hpp"

RealTimeMidiSender::RealTimeMidiSender() : m_group(rtmidiNewGroup()) {}

void RealTimeMidiSender::send(const MidiMessageStruct* messages, int count) {
    while (count > 0) {
        const int now = count > kSendBatch ? kSendBatch : count;
        rtmidiSend(messages, static_cast<std::uint32_t>(now));
        messages += now;
        count -= now;
    }
}

void RealTimeMidiSender::sendAt(const MidiMessageStruct* messages, const std::int64_t* dueNs,
                                int count, bool withdrawable) {
    while (count > 0) {
        const int now = count > kSendBatch ? kSendBatch : count;
        // Group 0 keeps a send out of m_group, the one group that withdraw names.
        rtmidiSendAt(messages, dueNs, static_cast<std::uint32_t>(now), withdrawable ? m_group : 0);
        messages += now;
        dueNs += now;
        count -= now;
    }
}

std::int64_t RealTimeMidiSender::withdraw(std::int64_t fromNs) {
    // Preset, so the caller gets fromNs back if the call leaves cut untouched.
    std::int64_t cut = fromNs;
    rtmidiWithdraw(m_group, fromNs, cut);
    return cut;
}
