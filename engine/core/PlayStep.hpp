#pragma once
// One play step of the timer thread: the time that passed becomes ticks, every queued
// message that has fallen due is taken (the ticks left over are reduced by its delta,
// never dropped), channel messages go out in batches of at most 127, tempo,
// time-signature, key and audio commands are executed in place and never sent, and the
// position is published for the displays. With a look-ahead, channel messages and the
// metronome's beats are handed over before their time instead, each with the exact clock
// time its tick falls on; they stay in the queue until the step reaches them, so that
// what is withdrawn can be handed over again. Timer thread only, except where a member says.

#include <atomic>
#include <cstdint>

#include "engine/core/DueTimeline.hpp"
#include "engine/core/EchoSlots.hpp"
#include "engine/core/EngineConstants.hpp"
#include "engine/core/IAudioCommandSink.hpp"
#include "engine/core/IEngineNotifier.hpp"
#include "engine/core/IMidiSender.hpp"
#include "engine/core/PlayStepClock.hpp"
#include "engine/core/PlaybackQueue.hpp"
#include "engine/core/SongPosition.hpp"
#include "engine/core/SoundingNotes.hpp"

struct PlayStepOptionsStruct {
    bool endlessLoop = false;
    bool mergeBusy = false;  // a refill is requested or running
    bool echo = false;       // echo on and not recording
    // Channel messages and beats due up to this long after the step's time are handed over
    // ahead with their due times; 0: each message is sent at once when its tick is reached.
    std::int64_t lookAheadNs = 0;
};

inline constexpr int kMostClicksAhead = 8;

struct PlayStepResultStruct {
    std::uint64_t ticks = 0;  // ticks of this step
    int sent = 0;             // channel messages sent
    int sends = 0;            // sends to the subsystem
    bool refill = false;      // the queue runs low and no refill is pending
    bool tempoChanged = false;
    bool meterChanged = false;
    CrossingStruct crossing;  // boundaries this step passed
    // With a look-ahead: the clock times (ns) of the beats handed over for a click.
    int clicks = 0;
    std::int64_t clickNs[kMostClicksAhead] = {};
};

class PlayStep {
  public:
    PlayStep(PlaybackQueue& queue, IMidiSender& sender, IEngineNotifier& notifier);

    // Optional parts; set while the timer thread is parked.
    void setAudio(IAudioCommandSink* audio) { m_audio = audio; }
    void setEcho(EchoSlots* slots, const std::atomic<std::uint8_t>* echoTracks) {
        m_echoSlots = slots;
        m_echoTracks = echoTracks;
    }

    // Positions the step at the start of bar `bar` (tick barStart, in the meter given),
    // with nothing carried and the end-of-data notices armed again. Parked threads only.
    void start(int bar, std::uint64_t barStart, int numerator, int denominator);
    PlayStepResultStruct step(std::int64_t nowMs, std::int64_t elapsedMs,
                              const PlayStepOptionsStruct& options);

    // Arms the end-of-data notice again for a new start from where the step stands.
    void rearm() { m_endPosted = false; }

    // What was handed ahead for cutNs or later has been withdrawn: it is handed over again
    // by the next step. Parked threads only.
    void keepHandedBefore(std::int64_t cutNs);
    // The queue is about to be emptied: the notes of what was handed ahead and kept are
    // sounding now. Parked threads only.
    void forgetHanded();
    // Note-offs for the notes sounding once what was handed ahead has sounded. Parked
    // threads only.
    int silence(IMidiSender& sender);
    // The meter from the next bar line on (at once on a bar line). Parked threads only.
    bool setMeter(int numerator, int denominator) {
        if (!m_position.setMeter(m_clock.songTick(), numerator, denominator)) return false;
        m_nextBeat = m_position.nextBeat(static_cast<std::uint64_t>(m_lastBeat + 1));
        return true;
    }

    PlayStepClock& clock() { return m_clock; }
    const PlayStepClock& clock() const { return m_clock; }
    const SongPosition& position() const { return m_position; }
    SoundingNotes& soundingNotes() { return m_sounding; }
    // Ticks since the message last taken from the queue.
    std::uint64_t elapsedTicks() const { return m_clock.songTick() - m_messageTick; }
    // The position last published; any thread.
    PositionStruct publishedPosition() const;

  private:
    void execute(const MidiMessageStruct& message, PlayStepResultStruct& result);
    void takeDue(const PlayStepOptionsStruct& options, PlayStepResultStruct& result);
    void takeChannelMessage(MidiMessageStruct message, bool handed, bool follow,
                            const PlayStepOptionsStruct& options, PlayStepResultStruct& result);
    void addToBatch(MidiMessageStruct message, bool echoMark, PlayStepResultStruct& result);
    bool echoMark(const MidiMessageStruct& message, const PlayStepOptionsStruct& options) const;
    void flush(std::int64_t nowMs, PlayStepResultStruct& result);
    void handAhead(const PlayStepOptionsStruct& options, PlayStepResultStruct& result);
    void handBeatsUpTo(std::uint64_t tick, const DueTimeline& timeline, std::int64_t endNs,
                       PlayStepResultStruct& result);
    void addAhead(MidiMessageStruct message, std::int64_t dueNs, PlayStepResultStruct& result);
    void flushAhead(PlayStepResultStruct& result);
    std::size_t handedBefore(std::int64_t cutNs, std::uint64_t& firstBeatAfter) const;
    void reportCrossings(std::uint64_t upTo, PlayStepResultStruct& result);
    void endOfQueue(const PlayStepOptionsStruct& options);
    void publish();

    PlaybackQueue& m_queue;
    IMidiSender& m_sender;
    IEngineNotifier& m_notifier;
    IAudioCommandSink* m_audio = nullptr;
    EchoSlots* m_echoSlots = nullptr;
    const std::atomic<std::uint8_t>* m_echoTracks = nullptr;  // written by the mixer

    PlayStepClock m_clock;
    SongPosition m_position;
    SoundingNotes m_sounding;
    std::uint64_t m_messageTick = 0;  // absolute tick of the message taken last
    std::int64_t m_reported = -1;     // crossings are reported up to this tick
    bool m_endPosted = false;         // 0x10CE or 0x10D4 went out since the start

    MidiMessageStruct m_batch[kSendBatch];
    bool m_echoMarks[kSendBatch] = {};
    int m_count = 0;
    std::int64_t m_nowMs = 0;

    // Handed ahead: the first m_handed messages of the queue, and the beats before
    // m_nextBeat. The first m_silenced of the queue sounded before a silence.
    std::size_t m_handed = 0;
    std::size_t m_silenced = 0;
    std::uint64_t m_nextBeat = 0;
    std::int64_t m_lastBeat = -1;  // the beat handed last
    MidiMessageStruct m_ahead[kSendBatch];
    std::int64_t m_aheadNs[kSendBatch] = {};
    int m_aheadCount = 0;

    std::atomic<std::uint64_t> m_published{0};  // written here, read by the GUI thread
};
