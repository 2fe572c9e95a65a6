#include "engine/core/RealTimeMidiSender.hpp"

#include "engine/core/EngineConstants.hpp"
#include "engine/wrapper/RealTimeMidiCalls.hpp"

void RealTimeMidiSender::send(const MidiMessageStruct* messages, int count) {
    while (count > 0) {
        const int now = count > kSendBatch ? kSendBatch : count;
        rtmidiSend(messages, static_cast<std::uint32_t>(now));
        messages += now;
        count -= now;
    }
}
