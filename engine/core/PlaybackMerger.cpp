/*
 * Merges by repeated scanning: each turn peeks at the eligible sources, turns the earliest
 * message's absolute tick into a delta against the time base, pushes it and only then advances the
 * source it came from. The base carries over between calls, so a refill continues from where the
 * last one ended.
 */
#include "engine/core/PlaybackMerger.hpp"

std::size_t PlaybackMerger::earliest(IPlaybackSource* const* sources, std::size_t count,
                                     bool recording, MidiMessageStruct& message) const {
    std::size_t chosen = count;
    std::uint32_t least = 0;
    for (std::size_t i = 0; i < count; ++i) {
        IPlaybackSource* source = sources[i];
        if (!source || (recording && source->isRecordTrack())) continue;
        MidiMessageStruct next;
        if (!source->peekMessage(next)) continue;
        const std::uint32_t time = static_cast<std::uint32_t>(next.time);
        // The strict comparison lets the lower index win a tie.
        if (chosen == count || time < least) {
            chosen = i;
            least = time;
            message = next;
        }
    }
    return chosen;
}

int PlaybackMerger::merge(PlaybackQueue& queue, IPlaybackSource* const* sources, std::size_t count,
                          bool recording, std::size_t fillTo) {
    if (fillTo > PlaybackQueue::capacity) fillTo = PlaybackQueue::capacity;
    int appended = 0;
    while (queue.size() < fillTo) {
        MidiMessageStruct message;
        const std::size_t chosen = earliest(sources, count, recording, message);
        if (chosen == count) break;
        const std::uint32_t time = static_cast<std::uint32_t>(message.time);
        // A message earlier than the base (a source that went back) is due at once
        // rather than a wrapped delta that would hold the queue for days.
        if (time >= m_timeBase) {
            // With the base at 480, a message at 600 gets delta 120 and moves the base to 600; one
            // at 500 after it gets 0.
            message.time = static_cast<std::int32_t>(time - m_timeBase);
            m_timeBase = time;
        } else {
            message.time = 0;
        }
        if (!queue.push(message)) break;
        sources[chosen]->skipMessage();
        ++appended;
    }
    return appended;
}
