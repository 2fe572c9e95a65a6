#pragma once
// What the event editor shows and what its OK changes, without a window: the fields of one
// event by its kind, the note-off of a note, and the swap of the old events for the new ones.
// GUI thread; the track is in absolute times while a model works on it.

#include <cstdint>

#include "platform/base/IString.hpp"
#include "sequence/CEvent.hpp"
#include "sequence/EventListRows.hpp"
#include "views/EditKind.hpp"

class ITrack;

// Bar, beat and tick as the editor's Time fields hold them.
struct EventTimeFields {
    int bar = 1;
    int beat = 1;
    int tick = 0;
};

// What one kind shows in the Note, Velocity and Duration rows.
struct EditKindLayout {
    const char* noteLabel;
    bool noteNameSpin;  // the note-name spin, else the value spin
    int valueMinimum, valueMaximum;
    const char* velocityLabel;  // "" blanks the label
    bool velocityEnabled;
    const char* durationLabel;
    bool durationEnabled;
};

const EditKindLayout& editKindLayout(EditKind kind);

// The kind of an event by its status byte.
EditKind editKindOf(const CEvent& event);

// The number before the first ":", between the first and the second, and after it; each up
// to its first non-digit. "05:02:010   " and "001:01:000" both read.
EventTimeFields parseTime(const IString& text);

// The position of the note-off of the note-on at position: the first later note-off (or
// note-on of velocity 0) of the same channel and key; 0 when there is none.
std::size_t findNoteOff(const ILinkedSequence<CEvent>& events, std::size_t position);

class EventEditorModel {
  public:
    // Edit mode reads the event at position (1-based); add mode builds a new one of the kind.
    EventEditorModel(const ILinkedSequence<CEvent>& events, std::size_t position,
                     const EventListTimeBase& timeBase, bool editMode, EditKind kind);

    // The fields (the window moves them to and from its controls).
    EditKind kind() const { return m_kind; }
    bool isEditMode() const { return m_editMode; }
    int channel = 1;  // 1-16
    EventTimeFields time;
    int key = 64;    // the note-name spin: 0-127
    int value = 64;  // the value spin: controller, bend, program or pressure
    int velocity = 64;
    int durationBeats = 1;
    int durationTicks = 0;

    // Limits of the Time fields: wide enough for a beat and a tick of every bar of the
    // meter map (bar 1's meter alone would move an unchanged event of another bar), and
    // for the bar of a given time.
    int beatMaximum() const { return m_beatMaximum; }
    int tickMaximum() const { return m_tickMaximum; }
    static int barMaximum(const EventTimeFields& shown);
    // The Duration field's ticks: 0 to the division.
    int durationTickMaximum() const { return static_cast<int>(m_timeBase.division); }

    // The new events replace the old ones: built and checked first, so that a refusal (the
    // message, returned) leaves the track as it was; empty when the change is made. The
    // track must be in absolute times.
    IString apply(ITrack& track);

    // The events as apply would write them (for tests and the checks of apply).
    CEvent builtEvent() const;
    CEvent builtNoteOff() const;
    std::uint64_t eventTick() const;
    std::uint64_t noteOffTick() const;

  private:
    void setTimeLimits();
    void fillFromEvent();
    std::uint8_t statusFor(std::uint8_t nibble) const;

    const ILinkedSequence<CEvent>& m_events;
    std::size_t m_position;
    std::size_t m_noteOffPosition = 0;
    EventListTimeBase m_timeBase;
    int m_beatMaximum = 4;
    int m_tickMaximum = 480;
    bool m_editMode;
    EditKind m_kind;
    CEvent m_event;
};
