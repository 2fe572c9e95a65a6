/*
 * Copies a batch of received messages for thru, giving each copy a new time and the output
 * instance, and applying whichever overrides are switched on.
 */
#include "engine/core/ThruFilter.hpp"

#include <algorithm>

#include "engine/core/EngineConstants.hpp"

void ThruFilter::setOverride(int channel, int velocity) {
    m_channel.store(std::clamp(channel, 0, 16), std::memory_order_relaxed);
    m_velocity.store(std::clamp(velocity, 0, 127), std::memory_order_relaxed);
}

void ThruFilter::pass(const MidiMessageStruct* input, int count, MidiMessageStruct* out,
                      std::uint32_t nowMs, std::uint32_t outputInstance) const {
    if (count <= 0) return;
    // Each override is loaded once, so a setOverride during the loop cannot split a batch between
    // old and new values.
    const int channel = this->channel();
    const int velocity = this->velocity();
    const std::uint32_t first = static_cast<std::uint32_t>(input[0].time);
    for (int i = 0; i < count; ++i) {
        MidiMessageStruct message = input[i];
        // The unsigned subtraction survives a wrap of the clock: first 0xFFFFFFF0 and time 0x10
        // give 32. With nowMs 5000, stamps 1000 and 1010 become 0 and 5010.
        const std::int32_t after =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(message.time) - first);
        // Stamps out of order go at once rather than a wrapped time days ahead.
        message.time = (i == 0 || after <= 0)
                           ? 0
                           : static_cast<std::int32_t>(nowMs + static_cast<std::uint32_t>(after));
        message.instance = outputInstance;
        // Channels count from 1 here but from 0 in the status byte: 10 turns 0x93 into 0x99.
        if (channel > 0 && isChannelMessage(message.status))
            message.status = static_cast<std::uint8_t>((message.status & 0xF0) + channel - 1);
        if (velocity > 0 && isNoteOn(message.status, message.data2))
            message.data2 = static_cast<std::uint8_t>(velocity);
        out[i] = message;
    }
}
