#pragma once
// What the step-record window and its receive thread share: the position state and the
// notes entered so far, behind one lock, and the chord rule for incoming note-ons. The
// lock is taken for each move and each received note, never while input is awaited.
// The window thread moves and merges; the receive thread hands in blocks of input.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "editing/StepRecordState.hpp"
#include "sequence/CEvent.hpp"

class IMidiTrack;
struct MidiMessageStruct;

// Notes whose input times lie within this of the chord's first note share its position.
inline constexpr std::uint32_t kChordWindowMs = 45;

class StepRecordSession {
  public:
    StepRecordSession(const ILinkedSequence<MeterMapEntry>& meters, unsigned division);

    // Window thread; each returns the new display text.
    std::string advance();
    std::string backUp();
    std::string goTo(int bar, int beat);
    std::string chooseStep(int kind);
    std::string chooseDuration(int kind);
    std::string displayText() const;
    // Any thread.
    void setAutoAdvance(bool on) { m_autoAdvance.store(on); }
    bool autoAdvance() const { return m_autoAdvance.load(); }

    // Receive thread: the used messages of a block (note-ons above velocity 0 on the
    // channel) become note pairs at the position. True when one was entered.
    bool takeMessages(const MidiMessageStruct* messages, std::size_t count, int channel);

    // Window thread, Ok: inserts the notes in the order entered, each after the events of
    // its time, then restores delta times, the length and the playback list. False when
    // the track's times could not be made absolute (nothing changed then).
    bool mergeInto(IMidiTrack& track) const;

    // Copies, for the window and tests.
    StepRecordState state() const;
    ILinkedSequence<CEvent> recordedEvents() const;

  private:
    void enterNote(const MidiMessageStruct& message);

    mutable std::mutex m_lock;
    StepRecordState m_state;           // guarded by m_lock
    ILinkedSequence<CEvent> m_events;  // guarded by m_lock; absolute ticks, in entered order
    bool m_chordStarted = false;       // guarded by m_lock
    std::uint32_t m_chordStart = 0;    // guarded by m_lock; ms of the chord's first note
    std::atomic<bool> m_autoAdvance{true};
};
