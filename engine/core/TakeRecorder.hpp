#pragma once
// The track side of a take, on the GUI thread while the engine's threads are parked: the
// record track's contents are put aside and the track emptied when the take begins; a
// missing tempo and time signature are put at tick 0 of the conductor track; a kept take
// becomes the record track's events, a discarded one brings the old events back and takes
// out what was inserted. The caller rebuilds the playback lists of the tracks changed.

#include <atomic>
#include <cstdint>

#include "platform/base/ISequence.hpp"
#include "sequence/MidiMessageStruct.hpp"
#include "sequence/Mtrack.hpp"

class TakeRecorder {
  public:
    using Take = ILinkedSequence<MidiMessageStruct>;

    // recordTrack may be null (nothing recorded) and is left as it is for an audio take.
    void begin(ITrack& conductor, ITrack* recordTrack, int tempo, int numerator, int denominator,
               bool audioOnly);
    // Appends the take (times are deltas) to the record track.
    void keep(ITrack* recordTrack, const Take& take);
    // The record track gets its former events back; inserted tempo and meter events go.
    void discard(ITrack& conductor, ITrack* recordTrack);

    bool insertedTempo() const { return m_insertedTempo; }
    bool insertedMeter() const { return m_insertedMeter; }

    // The record gate, for the input thread: a channel message on the record channel that
    // came at or after the record start (all ones: no take is running).
    static bool passesGate(const MidiMessageStruct& message, int recordChannel,
                           std::uint32_t recordStart);

    // The meta events inserted: FF 58 04 nn dd 18 08 and FF 51 03 tt tt tt.
    static CEvent meterEvent(int numerator, int denominator);
    static CEvent tempoEvent(int tempo);

  private:
    static bool insertAtStart(ITrack& conductor, const CEvent& event);
    static void removeInserted(ITrack& conductor, bool tempo, bool meter);

    ITrack::EventList m_saved;  // the record track's events before the take, in delta form
    bool m_hasSaved = false;
    bool m_insertedTempo = false;
    bool m_insertedMeter = false;
};
