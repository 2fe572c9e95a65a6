/*
 * Sends the messages in order, in runs of at most kSendBatch; a zero or negative count sends
 * nothing.
 */
#include "engine/RealTimeMidiSender.hpp"

#include "engine/EngineConstants.hpp"
#include "engine/RealTimeMidiCalls.hpp"

void RealTimeMidiSender::send(const MidiMessageStruct* messages, int count) {
    while (count > 0) {
        const int now = count > kSendBatch ? kSendBatch : count;
        rtmidiSend(messages, static_cast<std::uint32_t>(now));
        messages += now;
        count -= now;
    }
}
