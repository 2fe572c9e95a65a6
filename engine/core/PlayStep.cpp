/*
 * Turns elapsed time into song ticks and takes the queued messages those ticks have reached.
 * Channel messages go into a send batch, or with a look-ahead into a timed one unless they were
 * handed over earlier; tempo, meter and key messages take effect at their own tick. The counters
 * of handed and silenced messages refer to the front of the queue, so they shrink as messages are
 * taken. Afterwards the step hands over what is due soon, reports the boundaries passed, publishes
 * the position and checks for the end of data.
 */
#include "engine/core/PlayStep.hpp"

#include "sequence/BarArithmetic.hpp"
#include "sequence/MessageValues.hpp"

namespace {
// bar: 24 bits, beat: 16 bits, tick: 24 bits.
std::uint64_t pack(const PositionStruct& position) {
    // One word lets a single atomic store carry the whole position, so a reader cannot see the bar
    // of one and the beat of another. Bar 2, beat 3, tick 10 become 2 << 40 | 3 << 24 | 10.
    return (static_cast<std::uint64_t>(position.bar & 0xFFFFFF) << 40) |
           (static_cast<std::uint64_t>(position.beat & 0xFFFF) << 24) |
           static_cast<std::uint64_t>(position.tick & 0xFFFFFF);
}
}  // namespace

PlayStep::PlayStep(PlaybackQueue& queue, IMidiSender& sender, IEngineNotifier& notifier)
    : m_queue(queue), m_sender(sender), m_notifier(notifier) {
    publish();
}

void PlayStep::start(int bar, std::uint64_t barStart, int numerator, int denominator) {
    m_clock.locate(barStart);
    m_position.reset(m_clock.division(), numerator, denominator);
    m_position.locate(bar, barStart, numerator, denominator);
    m_messageTick = barStart;
    // One tick before the bar line, so that a first step still on barStart gets past the check in
    // reportCrossings(); a start at 0 gives -1, which publish() turns into tick 0.
    m_reported = static_cast<std::int64_t>(barStart) - 1;
    m_endPosted = false;
    m_count = 0;
    m_handed = 0;
    m_silenced = 0;
    m_nextBeat = barStart;
    m_lastBeat = static_cast<std::int64_t>(barStart) - 1;
    publish();
}

PositionStruct PlayStep::publishedPosition() const {
    const std::uint64_t packed = m_published.load(std::memory_order_acquire);
    PositionStruct position;
    position.bar = static_cast<int>(packed >> 40);
    position.beat = static_cast<int>((packed >> 24) & 0xFFFF);
    position.tick = static_cast<int>(packed & 0xFFFFFF);
    return position;
}

void PlayStep::publish() {
    const std::uint64_t tick = m_reported < 0 ? 0 : static_cast<std::uint64_t>(m_reported);
    m_published.store(pack(m_position.at(tick)), std::memory_order_release);
}

void PlayStep::reportCrossings(std::uint64_t upTo, PlayStepResultStruct& result) {
    // A meter change reports up to the tick before it and the step reports the rest later; this
    // check keeps a range from being counted twice.
    if (static_cast<std::int64_t>(upTo) <= m_reported) return;
    const CrossingStruct crossing = m_position.crossed(m_reported, upTo);
    result.crossing.sixteenths += crossing.sixteenths;
    result.crossing.beats += crossing.beats;
    result.crossing.bars += crossing.bars;
    m_reported = static_cast<std::int64_t>(upTo);
}

void PlayStep::flush(std::int64_t nowMs, PlayStepResultStruct& result) {
    if (m_count == 0) return;
    m_sender.send(m_batch, m_count);
    ++result.sends;
    result.sent += m_count;
    if (m_echoSlots)
        for (int i = 0; i < m_count; ++i)
            if (m_echoMarks[i]) m_echoSlots->capture(m_batch[i], nowMs);
    m_count = 0;
}

bool PlayStep::echoMark(const MidiMessageStruct& message,
                        const PlayStepOptionsStruct& options) const {
    const int track = message.track & 0xFF;
    return options.echo && m_echoTracks && m_echoSlots && track < kEchoTrackFlags &&
           m_echoTracks[track].load(std::memory_order_relaxed) == 1;
}

void PlayStep::addToBatch(MidiMessageStruct message, bool echoMark, PlayStepResultStruct& result) {
    m_echoMarks[m_count] = echoMark;
    m_batch[m_count++] = message;
    if (m_count == kSendBatch) flush(m_nowMs, result);
}

// A channel message whose tick the step has reached. One handed ahead has gone already;
// without a look-ahead it goes at once, with one at its own time (which the step may not
// have reached on the clock yet, before the music's start).
void PlayStep::takeChannelMessage(MidiMessageStruct message, bool handed, bool follow,
                                  const PlayStepOptionsStruct& options,
                                  PlayStepResultStruct& result) {
    // Read before the track is cleared below, as the mark depends on it.
    const bool mark = echoMark(message, options);
    message.time = 0;
    message.track = 0;
    if (follow) m_sounding.follow(message);
    if (handed) {
        if (mark) m_echoSlots->capture(message, m_nowMs);
    } else if (options.lookAheadNs > 0) {
        addAhead(message, DueTimeline(m_clock, m_nowMs).dueNs(m_messageTick), result);
        if (mark) m_echoSlots->capture(message, m_nowMs);
    } else {
        addToBatch(message, mark, result);
    }
}

void PlayStep::execute(const MidiMessageStruct& message, PlayStepResultStruct& result) {
    switch (message.status) {
        case kQueueTempo: {
            const int tempo = tempoFromMessage(message);
            // Ticks past the event were counted at the old tempo and are converted: with the event
            // at tick 100, the clock at 110 and no remainder, going from 500000 to 250000 moves
            // the clock to 120.
            if (tempo > 0 && tempo != m_clock.tempo() && m_clock.retempoAt(m_messageTick, tempo)) {
                result.tempoChanged = true;
                m_notifier.post(kNotifyTempo);
            }
            break;
        }
        case kQueueTimeSignature: {
            int denominator = message.data2;
            powerOfTwo(denominator);
            // Boundaries before the change count in the old meter, so this has to come before
            // setMeter().
            reportCrossings(m_messageTick > 0 ? m_messageTick - 1 : 0, result);
            if (m_position.setMeter(m_messageTick, message.data1, denominator)) {
                // The beats after the last one handed, in the new meter.
                m_nextBeat = m_position.nextBeat(static_cast<std::uint64_t>(m_lastBeat + 1));
                result.meterChanged = true;
                m_notifier.post(kNotifyMeter);
            }
            break;
        }
        case kQueueKeySignature:
            m_notifier.post(kNotifyKey);
            break;
        case kQueueAudioCommand:
            if (m_audio) m_audio->execute(message);
            break;
        default:
            break;  // other meta types and system messages never go to MIDI
    }
}

void PlayStep::endOfQueue(const PlayStepOptionsStruct& options) {
    if (m_endPosted) return;
    // Returning without setting m_endPosted leaves the notice pending; a later step that finds the
    // queue still empty asks again.
    if (options.endlessLoop && options.mergeBusy) return;
    if (m_audio && m_audio->anyWavePlaying()) return;
    m_notifier.post(options.endlessLoop ? kNotifyLoopDrained : kNotifyEndOfData);
    m_endPosted = true;
}

void PlayStep::takeDue(const PlayStepOptionsStruct& options, PlayStepResultStruct& result) {
    MidiMessageStruct message;
    // The elapsed ticks are computed afresh on each pass, since a message taken uses up its delta
    // and a tempo change moves the clock. With 25 ticks elapsed and deltas of 10 and 20, the first
    // is taken and the second waits, with 15 ticks carried to the next step.
    while (m_queue.front(message) && static_cast<std::uint32_t>(message.time) <= elapsedTicks()) {
        m_queue.pop(message);
        m_endPosted = false;  // the end is reported once for each time the queue runs dry
        m_messageTick += static_cast<std::uint32_t>(message.time);
        const bool handed = m_handed > 0;
        if (handed) --m_handed;
        // One that sounded before a silence ended its note is not followed again.
        const bool follow = m_silenced == 0;
        if (!follow) --m_silenced;
        if (isChannelMessage(message.status))
            takeChannelMessage(message, handed, follow, options, result);
        else if (message.status != kQueueAudioCommand || options.lookAheadNs == 0)
            execute(message, result);
        else if (!handed && m_audio)  // reached before it could be handed over
            m_audio->executeAt(message, DueTimeline(m_clock, m_nowMs).dueNs(m_messageTick));
    }
}

PlayStepResultStruct PlayStep::step(std::int64_t nowMs, std::int64_t elapsedMs,
                                    const PlayStepOptionsStruct& options) {
    PlayStepResultStruct result;
    m_nowMs = nowMs;
    m_count = 0;
    m_aheadCount = 0;
    result.ticks = m_clock.advance(elapsedMs);
    takeDue(options, result);
    flush(nowMs, result);
    // Has to follow takeDue(), because the walk starts at the tick of the last message taken and
    // at the queue's new front.
    if (options.lookAheadNs > 0) handAhead(options, result);
    // Also sends what takeDue() put into the timed batch.
    flushAhead(result);
    // Reads the clock again, as a tempo change in takeDue() may have moved it since advance().
    reportCrossings(m_clock.songTick(), result);
    if (result.crossing.sixteenths > 0) m_notifier.post(kNotifySixteenth);
    publish();
    if (m_queue.empty()) endOfQueue(options);
    result.refill = m_queue.size() <= static_cast<std::size_t>(kQueueLow) && !options.mergeBusy;
    return result;
}
