// The play step's look-ahead: handing channel messages and beats over before their time,
// and taking back what a withdrawal took out.

#include <algorithm>
#include <limits>

#include "engine/core/PlayStep.hpp"
#include "sequence/MessageValues.hpp"

void PlayStep::addAhead(MidiMessageStruct message, std::int64_t dueNs,
                        PlayStepResultStruct& result) {
    m_ahead[m_aheadCount] = message;
    m_aheadNs[m_aheadCount++] = dueNs;
    if (m_aheadCount == kSendBatch) flushAhead(result);
}

void PlayStep::flushAhead(PlayStepResultStruct& result) {
    if (m_aheadCount == 0) return;
    m_sender.sendAt(m_ahead, m_aheadNs, m_aheadCount, true);
    ++result.sends;
    result.sent += m_aheadCount;
    m_aheadCount = 0;
}

// The beats up to `tick` that fall due by endNs.
void PlayStep::handBeatsUpTo(std::uint64_t tick, const DueTimeline& timeline, std::int64_t endNs,
                             PlayStepResultStruct& result) {
    while (m_nextBeat <= tick && result.clicks < kMostClicksAhead) {
        const std::int64_t due = timeline.dueNs(m_nextBeat);
        if (due > endNs) return;
        result.clickNs[result.clicks++] = due;
        m_lastBeat = static_cast<std::int64_t>(m_nextBeat);
        m_nextBeat = m_position.nextBeat(m_nextBeat + 1);
    }
}

// Walks the queue from its front: what was handed before only moves the timeline on (its
// tempo changes); the rest is handed over while it falls due by the window's end. Beats
// behind a time signature not yet executed wait for it, as it may move them.
void PlayStep::handAhead(const PlayStepOptionsStruct& options, PlayStepResultStruct& result) {
    DueTimeline timeline(m_clock, m_nowMs);
    const std::int64_t endNs = m_nowMs * 1'000'000 + options.lookAheadNs;
    std::uint64_t tick = m_messageTick;
    bool meterAhead = false;
    MidiMessageStruct message;
    for (std::size_t i = 0; m_queue.peek(i, message); ++i) {
        tick += static_cast<std::uint32_t>(message.time);
        if (!meterAhead) handBeatsUpTo(tick, timeline, endNs, result);
        if (i >= m_handed) {
            const std::int64_t due = timeline.dueNs(tick);
            if (due > endNs) break;
            if (isChannelMessage(message.status)) {
                message.time = 0;
                message.track = 0;
                addAhead(message, due, result);
            } else if (message.status == kQueueAudioCommand && m_audio) {
                m_audio->executeAt(message, due);
            }
            m_handed = i + 1;
        }
        if (message.status == kQueueTempo)
            timeline.retempo(tick, tempoFromMessage(message));
        else if (message.status == kQueueTimeSignature)
            meterAhead = true;
    }
    if (!meterAhead)
        handBeatsUpTo(std::numeric_limits<std::uint64_t>::max(), timeline, endNs, result);
}

// The number of handed messages due before cutNs, and the first beat handed for the cut
// or later (or the next beat to hand when there is none).
std::size_t PlayStep::handedBefore(std::int64_t cutNs, std::uint64_t& firstBeatAfter) const {
    DueTimeline timeline(m_clock, m_nowMs);
    std::uint64_t tick = m_messageTick;
    std::uint64_t beat = m_position.nextBeat(m_clock.songTick() + 1);
    std::size_t kept = 0;
    MidiMessageStruct message;
    for (std::size_t i = 0; i < m_handed && m_queue.peek(i, message); ++i) {
        tick += static_cast<std::uint32_t>(message.time);
        while (beat < m_nextBeat && beat <= tick && timeline.dueNs(beat) < cutNs)
            beat = m_position.nextBeat(beat + 1);
        if (timeline.dueNs(tick) >= cutNs) break;
        kept = i + 1;
        if (message.status == kQueueTempo) timeline.retempo(tick, tempoFromMessage(message));
    }
    while (beat < m_nextBeat && timeline.dueNs(beat) < cutNs) beat = m_position.nextBeat(beat + 1);
    firstBeatAfter = std::min(beat, m_nextBeat);
    return kept;
}

void PlayStep::keepHandedBefore(std::int64_t cutNs) {
    std::uint64_t beat = m_nextBeat;
    m_handed = handedBefore(cutNs, beat);
    if (beat < m_nextBeat) {
        m_nextBeat = beat;
        m_lastBeat = static_cast<std::int64_t>(beat) - 1;
    }
    m_silenced = std::min(m_silenced, m_handed);
}

void PlayStep::forgetHanded() {
    MidiMessageStruct message;
    for (std::size_t i = m_silenced; i < m_handed && m_queue.peek(i, message); ++i)
        if (isChannelMessage(message.status)) m_sounding.follow(message);
    m_handed = 0;
    m_silenced = 0;
}

int PlayStep::silence(IMidiSender& sender) {
    MidiMessageStruct message;
    for (std::size_t i = m_silenced; i < m_handed && m_queue.peek(i, message); ++i)
        if (isChannelMessage(message.status)) m_sounding.follow(message);
    m_silenced = std::max(m_silenced, m_handed);
    return m_sounding.silence(sender);
}
