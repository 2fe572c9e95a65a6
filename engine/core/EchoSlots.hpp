#pragma once
// MIDI echo: notes of the echoed tracks are caught as they go out and repeated every echo
// delay with falling velocity, each repeat held as long as the played note was held
// (measured on the MIDI clock between its note-on and its note-off). Timer thread only;
// cleared by the transport while the timer thread is parked.

#include <array>
#include <cstdint>

#include "engine/core/EngineConstants.hpp"
#include "engine/core/IMidiSender.hpp"
#include "sequence/MidiMessageStruct.hpp"

// The mixer's echo settings as one step reads them.
struct EchoSettingsStruct {
    int delayMs = kDefaultEchoDelayMs;
    int highNoteDecay = kDefaultEchoHighNoteDecay;  // extra percent lost by notes of 72 and up
    int decay = kDefaultEchoDecay;                  // percent lost per repeat
};

struct EchoSlot {
    MidiMessageStruct noteOn;  // its velocity is the next repeat's
    MidiMessageStruct noteOff;
    int active = 0;             // 1: repeating
    int elapsed = 0;            // ms since the last repeat
    int heldLength = 0;         // ms each repeat is held; -1 while the note-off is awaited
    std::int64_t onTimeMs = 0;  // when the note-on went out
};

class EchoSlots {
  public:
    // A marked message that has just gone out at nowMs.
    void capture(const MidiMessageStruct& message, std::int64_t nowMs);
    // One timer step of elapsedMs: repeats the slots that are due.
    void repeat(std::int64_t elapsedMs, std::int64_t nowMs, const EchoSettingsStruct& settings,
                IMidiSender& sender);
    void clear();
    const EchoSlot& slot(int index) const { return m_slots[static_cast<std::size_t>(index)]; }

  private:
    static bool isFree(const EchoSlot& slot) { return slot.active == 0 && slot.heldLength != -1; }
    static void decay(EchoSlot& slot, const EchoSettingsStruct& settings);

    std::array<EchoSlot, kEchoSlotCount> m_slots{};
};
