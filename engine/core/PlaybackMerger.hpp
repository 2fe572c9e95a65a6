#pragma once
// The merge thread's work: the next messages of every playback source, in time order,
// appended to the playback queue with their times turned into deltas against the queue
// time base (the absolute tick of the message appended last). Equal times keep the
// sources' order: the audio track first, then the tracks in sequence order.

#include <cstddef>
#include <cstdint>

#include "engine/core/EngineConstants.hpp"
#include "engine/core/PlaybackQueue.hpp"
#include "sequence/IPlaybackSource.hpp"

class PlaybackMerger {
  public:
    // Appends until the queue holds `fillTo` messages or no source has one left; the
    // record track is left out while recording. Null sources are skipped. Returns the
    // number appended.
    int merge(PlaybackQueue& queue, IPlaybackSource* const* sources, std::size_t count,
              bool recording, std::size_t fillTo = kQueueFill);

    // The queue time base. Set only while the merge thread is parked (rewind: 0, locate:
    // the start of the target bar, an endless loop drained: 0).
    std::uint32_t timeBase() const { return m_timeBase; }
    void setTimeBase(std::uint32_t tick) { m_timeBase = tick; }

  private:
    // The index of the source with the earliest message, count when none has one.
    std::size_t earliest(IPlaybackSource* const* sources, std::size_t count, bool recording,
                         MidiMessageStruct& message) const;

    std::uint32_t m_timeBase = 0;  // merge thread only, or while it is parked
};
