/*
 * Sounds one metronome beat, either by restarting the wave voice or by sending a MIDI note-on with
 * its note-off. Both click variants check the enabled flag first and the wave choice second, and
 * they share one pair builder; the immediate one leaves the timing in the messages, the ahead one
 * moves it into separate nanosecond times. The settings are independent relaxed atomics, so a
 * click that coincides with a change may mix old and new values.
 */
#include "engine/core/Metronome.hpp"

#include <algorithm>

#include "engine/core/EngineConstants.hpp"

void Metronome::setMidiClick(int channel, int note, int velocity) {
    m_channel.store(std::clamp(channel, 0, 15), std::memory_order_relaxed);
    m_note.store(std::clamp(note, 0, 127), std::memory_order_relaxed);
    m_velocity.store(std::clamp(velocity, 0, 127), std::memory_order_relaxed);
    m_waveClick.store(false, std::memory_order_relaxed);
}

void Metronome::clickPair(std::uint32_t nowMs, std::int64_t beatMicroseconds,
                          std::uint32_t instance, MidiMessageStruct pair[2]) const {
    const int channel = m_channel.load(std::memory_order_relaxed);
    // Half the beat in milliseconds: 500000 microseconds give 250. The lower bound of 1 keeps the
    // note-off later than the note-on even for a tiny beat.
    const std::int64_t halfBeatMs = beatMicroseconds / 2000;
    const std::int64_t length = std::clamp<std::int64_t>(halfBeatMs, 1, kLongestClickMs);
    pair[0] = MidiMessageStruct{};
    pair[0].instance = instance;
    pair[0].time = static_cast<std::int32_t>(nowMs);
    pair[0].status = static_cast<std::uint8_t>(0x90 + channel);
    pair[0].data1 = static_cast<std::uint8_t>(m_note.load(std::memory_order_relaxed));
    pair[0].data2 = static_cast<std::uint8_t>(m_velocity.load(std::memory_order_relaxed));
    pair[1] = pair[0];
    pair[1].status = static_cast<std::uint8_t>(0x80 + channel);
    pair[1].time = static_cast<std::int32_t>(nowMs + static_cast<std::uint32_t>(length));
}

void Metronome::click(std::uint32_t nowMs, std::int64_t beatMicroseconds, std::uint32_t instance,
                      IMidiSender& sender, IWaveClick* wave) const {
    if (!isEnabled()) return;
    if (isWaveClick()) {
        if (wave) wave->restart();
        return;
    }
    MidiMessageStruct pair[2];
    clickPair(nowMs, beatMicroseconds, instance, pair);
    sender.send(pair, 2);
}

void Metronome::clickAt(std::int64_t dueNs, std::int64_t beatMicroseconds, std::uint32_t instance,
                        IMidiSender& sender, IWaveClick* wave) const {
    if (!isEnabled()) return;
    if (isWaveClick()) {
        if (wave) wave->restartAt(dueNs);
        return;
    }
    MidiMessageStruct pair[2];
    // Starting from 0 leaves the bare click length in the note-off's time, so 250 becomes
    // 250,000,000 ns.
    clickPair(0, beatMicroseconds, instance, pair);
    const std::int64_t lengthNs = static_cast<std::int64_t>(pair[1].time) * 1'000'000;
    pair[0].time = 0;
    pair[1].time = 0;
    const std::int64_t times[2] = {dueNs, dueNs + lengthNs};
    // Two calls, because the withdrawable flag covers a whole call.
    sender.sendAt(&pair[0], &times[0], 1, true);
    sender.sendAt(&pair[1], &times[1], 1, false);
}
