/*
 * Remembers which notes are on so that a stop can end them. A port slot is claimed by the first
 * note-on of its instance and holds one 16-bit channel mask per note number. Messages passed to
 * follow set and clear the bits; silence walks the masks, sends the note-offs and frees the slots.
 */
#include "engine/core/SoundingNotes.hpp"

#include "engine/core/EngineConstants.hpp"

SoundingNotes::PortStruct* SoundingNotes::port(std::uint32_t instance, bool create) {
    for (PortStruct& entry : m_ports)
        if (entry.used && entry.instance == instance) return &entry;
    if (!create) return nullptr;
    // Reached only when no used slot matches, so an instance never holds two slots.
    for (PortStruct& entry : m_ports) {
        if (!entry.used) {
            entry.used = true;
            entry.instance = instance;
            entry.masks.fill(0);
            return &entry;
        }
    }
    return nullptr;  // more ports than any sequence has: the note is not followed
}

const SoundingNotes::PortStruct* SoundingNotes::port(std::uint32_t instance) const {
    for (const PortStruct& entry : m_ports)
        if (entry.used && entry.instance == instance) return &entry;
    return nullptr;
}

void SoundingNotes::follow(const MidiMessageStruct& message) {
    const int channel = message.status & 0x0F;
    const int note = message.data1 & 0x7F;
    if (isNoteOn(message.status, message.data2)) {
        // A repeated note-on sets the same bit again: notes are not counted, and one note-off
        // clears the bit.
        if (PortStruct* entry = port(message.instance, true))
            entry->masks[note] |= static_cast<std::uint16_t>(1u << channel);
    } else if (isNoteOff(message.status, message.data2)) {
        // Looks up without claiming a slot, since a port without one has no bit to clear.
        if (PortStruct* entry = port(message.instance, false))
            entry->masks[note] &= static_cast<std::uint16_t>(~(1u << channel));
    }
}

bool SoundingNotes::isSounding(std::uint32_t instance, int channel, int note) const {
    const PortStruct* entry = port(instance);
    // The range checks come before the mask is indexed and shifted.
    if (!entry || channel < 0 || channel > 15 || note < 0 || note > 127) return false;
    return (entry->masks[note] >> channel) & 1u;
}

bool SoundingNotes::any() const {
    for (const PortStruct& entry : m_ports)
        if (entry.used)
            for (std::uint16_t mask : entry.masks)
                if (mask) return true;
    return false;
}

int SoundingNotes::silence(IMidiSender& sender) {
    MidiMessageStruct batch[kSendBatch];
    int count = 0;
    int sent = 0;
    for (PortStruct& entry : m_ports) {
        if (!entry.used) continue;
        for (int note = 0; note < 128; ++note) {
            for (int channel = 0; channel < 16; ++channel) {
                if (!((entry.masks[note] >> channel) & 1u)) continue;
                MidiMessageStruct& off = batch[count++];
                // Slots of the batch are reused after a flush, so what an earlier message left
                // there is reset first.
                off = MidiMessageStruct{};
                off.instance = entry.instance;
                off.status = static_cast<std::uint8_t>(0x80 + channel);
                off.data1 = static_cast<std::uint8_t>(note);
                // Flushing as soon as the batch is full keeps count a valid index for the next
                // note-off.
                if (count == kSendBatch) {
                    sender.send(batch, count);
                    sent += count;
                    count = 0;
                }
            }
        }
    }
    if (count > 0) {
        sender.send(batch, count);
        sent += count;
    }
    // Also frees the slots, so other instances can claim them.
    clear();
    return sent;
}

void SoundingNotes::clear() {
    for (PortStruct& entry : m_ports) {
        entry.used = false;
        entry.masks.fill(0);
    }
}
