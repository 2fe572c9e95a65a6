/*
 * Keeps a fixed set of slots, each going from free to waiting for its note-off, then to repeating,
 * and back to free once its velocity has decayed away. Capturing a note-on takes a slot, the
 * matching note-off measures the held length and starts the repeats, and each timer step sends
 * what is due.
 */
#include "engine/core/EchoSlots.hpp"

#include <algorithm>

void EchoSlots::capture(const MidiMessageStruct& message, std::int64_t nowMs) {
    const int channel = message.status & 0x0F;
    if (isNoteOn(message.status, message.data2)) {
        for (EchoSlot& slot : m_slots) {
            // When no slot is free, the loop ends without storing the note and it gets no echo.
            if (!isFree(slot)) continue;
            slot.noteOn = message;
            slot.noteOn.time = 0;
            slot.noteOn.track = 0;
            slot.onTimeMs = nowMs;
            slot.elapsed = 0;
            slot.heldLength = -1;
            return;
        }
    } else if (isNoteOff(message.status, message.data2)) {
        // Only a slot waiting for this very note; an active slot is left alone.
        for (EchoSlot& slot : m_slots) {
            // Two pending note-ons of the same pitch hold two slots; each note-off closes the
            // first one in array order.
            if (slot.heldLength != -1 || (slot.noteOn.status & 0x0F) != channel ||
                slot.noteOn.data1 != message.data1)
                continue;
            slot.noteOff = message;
            slot.noteOff.time = 0;
            slot.noteOff.track = 0;
            const std::int64_t held = nowMs - slot.onTimeMs;
            slot.heldLength = static_cast<int>(std::clamp<std::int64_t>(held, 0, 60000));
            slot.elapsed = 0;
            slot.active = 1;
            return;
        }
    }
}

void EchoSlots::decay(EchoSlot& slot, const EchoSettingsStruct& settings) {
    const int velocity = slot.noteOn.data2;
    const int decayPercent = std::clamp(settings.decay, 0, 100);
    const int highPercent = std::clamp(settings.highNoteDecay, 0, 100);
    int next = 0;
    // A loss that rounds to 0 would leave the velocity unchanged forever, so the echo ends
    // instead: at 20 percent, velocity 4 stops. Velocity 100 falls to 80, or to 30 for a high note
    // with 50 percent extra.
    if (velocity * decayPercent / 100 > 0) {
        const int lost =
            slot.noteOn.data1 >= kEchoHighNote ? highPercent + decayPercent : decayPercent;
        next = velocity - velocity * lost / 100;
    }
    // The two percentages can add up to more than 100, which makes next negative.
    if (next <= 0) {
        slot.noteOn.data2 = 0;
        slot.active = 0;
        slot.heldLength = 0;
    } else {
        slot.noteOn.data2 = static_cast<std::uint8_t>(next);
    }
}

void EchoSlots::repeat(std::int64_t elapsedMs, std::int64_t nowMs,
                       const EchoSettingsStruct& settings, IMidiSender& sender) {
    const int delay = std::max(settings.delayMs, 1);
    const int step = static_cast<int>(std::clamp<std::int64_t>(elapsedMs, 0, 60000));
    for (EchoSlot& slot : m_slots) {
        if (slot.active != 1) continue;
        slot.elapsed += step;
        if (slot.elapsed < delay) continue;
        // Keep the phase: the next repeat is one delay after this one was due.
        slot.elapsed = std::min(slot.elapsed - delay, delay - 1);
        MidiMessageStruct on = slot.noteOn;
        MidiMessageStruct off = slot.noteOff;
        on.time = 0;
        // The note-off is handed over now but stamped with its later time, kept to the low 32 bits
        // of the clock.
        off.time = static_cast<std::int32_t>(static_cast<std::uint32_t>(nowMs + slot.heldLength));
        sender.send(&on, 1);
        sender.send(&off, 1);
        // Decays after sending, so the first repeat still has the played velocity.
        decay(slot, settings);
    }
}

void EchoSlots::clear() {
    m_slots.fill(EchoSlot{});
}
