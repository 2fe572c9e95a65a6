#pragma once
// One play step of the timer thread: the time that passed becomes ticks, every queued
// message that has fallen due is taken (the ticks left over are reduced by its delta,
// never dropped), channel messages go out in batches of at most 127, tempo,
// time-signature, key and audio commands are executed in place and never sent, and the
// position is published for the displays. Timer thread only, except where a member says.

#include <atomic>
#include <cstdint>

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
};

struct PlayStepResultStruct {
    std::uint64_t ticks = 0;  // ticks of this step
    int sent = 0;             // channel messages sent
    int sends = 0;            // sends to the subsystem
    bool refill = false;      // the queue runs low and no refill is pending
    bool tempoChanged = false;
    bool meterChanged = false;
    CrossingStruct crossing;  // boundaries this step passed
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
    // The meter from the next bar line on (at once on a bar line). Parked threads only.
    bool setMeter(int numerator, int denominator) {
        return m_position.setMeter(m_clock.songTick(), numerator, denominator);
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
    void addToBatch(MidiMessageStruct message, const PlayStepOptionsStruct& options,
                    PlayStepResultStruct& result);
    void flush(std::int64_t nowMs, PlayStepResultStruct& result);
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

    std::atomic<std::uint64_t> m_published{0};  // written here, read by the GUI thread
};
