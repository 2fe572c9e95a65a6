#pragma once
// The engine core: the playback queue and three threads. The timer thread (time-critical)
// sleeps to a fixed grid of deadlines on the MIDI clock and runs one play step each
// interval: count-off, due messages, metronome, take transfer and echo repeats. The input
// thread blocks in the subsystem's retrieve, gates input into the take and passes it
// thru. The merge thread refills the queue from the playback sources. The transport
// drives it from the GUI thread; whatever touches the queue, cursors, echo slots or the
// play step's state is done while both workers are parked (gate()).

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/core/CountOff.hpp"
#include "engine/core/EchoSlots.hpp"
#include "engine/core/EngineConstants.hpp"
#include "engine/core/EngineGate.hpp"
#include "engine/core/IEngineNotifier.hpp"
#include "engine/core/Metronome.hpp"
#include "engine/core/PlayStep.hpp"
#include "engine/core/PlaybackMerger.hpp"
#include "engine/core/PlaybackQueue.hpp"
#include "engine/core/RealTimeMidiSender.hpp"
#include "engine/core/StepDeadline.hpp"
#include "engine/core/TakeTimeline.hpp"
#include "engine/core/ThruFilter.hpp"
#include "engine/core/WaveSlotAudioSink.hpp"
#include "platform/base/IMutexSemaphore.hpp"
#include "platform/base/ISequence.hpp"
#include "platform/base/IThread.hpp"

class IAudioRecorderControl;
class IAudioTrack;
class IMidiTrack;
class IRealTimeMidi;

class IMidiEngine {
  public:
    using TrackSequence = ISequence<IMidiTrack*>;
    using MessageList = ILinkedSequence<MidiMessageStruct>;

    // interval: the timer interval in ms (the transport sets 5 afterwards).
    IMidiEngine(IRealTimeMidi* wrapper, int interval);
    // Asks the three threads to end and joins them.
    ~IMidiEngine();
    IMidiEngine(const IMidiEngine&) = delete;
    IMidiEngine& operator=(const IMidiEngine&) = delete;

    // Echo settings, written by the mixer on the GUI thread and read by the timer thread
    // at every step.
    std::atomic<int> echoDelay{kDefaultEchoDelayMs};
    std::atomic<int> echoHighNoteDecay{kDefaultEchoHighNoteDecay};
    std::atomic<int> echoDecay{kDefaultEchoDecay};
    std::array<std::atomic<std::uint8_t>, kEchoTrackFlags> echoTracks{};

    // Set-up; GUI thread. Those that the threads read park them.
    void setNotifier(IEngineNotifier* notifier) { m_notify.target.store(notifier); }
    void setSequence(TrackSequence* sequence);
    void setAudioTrack(IAudioTrack* track);
    void setRecordTrack(IMidiTrack* track);
    IMidiTrack* recordTrack() const { return m_recordTrack; }
    void setAudioRecorder(IAudioRecorderControl* recorder);
    IAudioRecorderControl* audioRecorder() const { return m_audioRecorder; }
    void armAudioRecord(bool on) { m_audioRecordArmed.store(on); }
    bool isAudioRecordArmed() const { return m_audioRecordArmed.load(); }
    void setWaveClick(IWaveClick* click);
    Metronome& metronome() { return m_metronome; }
    ThruFilter& thruFilter() { return m_thruFilter; }
    void setEcho(bool on) { m_echoOn.store(on); }
    bool isEcho() const { return m_echoOn.load(); }
    void setThru(bool on) { m_thruOn.store(on); }
    bool isThru() const { return m_thruOn.load(); }
    void setEndlessLoop(bool on) { m_endlessLoop.store(on); }
    bool isEndlessLoop() const { return m_endlessLoop.load(); }
    void setCountOffBeats(int beats) { m_countOffBeats.store(beats > 0 ? beats : 0); }
    int countOffBeats() const { return m_countOffBeats.load(); }

    // Musical settings; GUI thread, they park the threads. Refused values change nothing.
    bool setTempo(int microsecondsPerQuarter);
    int tempo() const { return m_tempo.load(); }
    // The meter from the next bar line on.
    void setMeter(int numerator, int denominator);
    int numerator() const { return m_numerator.load(); }
    int denominator() const { return m_denominator.load(); }
    bool setDivision(int division);
    int division() const { return m_division.load(); }
    void setInterval(int milliseconds);
    int interval() const { return m_interval.load(); }

    // Transport; GUI thread.
    // Starts from the current position: the first refill is done before the timer runs,
    // then the count-off (if any) and the music.
    void start(bool record);
    void pause();
    void resume();
    // Stepping off, recording disarmed; the position stays.
    void halt();
    // To the start of `bar`, which begins on barStart in the meter and tempo given: the
    // queue, the input and take lists and the echo slots are emptied. The caller has
    // moved the sources there (inside its own park); a running engine refills at once.
    void moveTo(int bar, std::uint64_t barStart, int numerator, int denominator, int tempo);
    // Note-offs for the notes sounding, on their own ports; the waves stop too.
    int silence();
    // Empties the input list, the take list and the queue, and clears the echo slots.
    void clearLists();

    bool isRunning() const { return m_gate.isRunning(); }
    bool isRecording() const { return m_recording.load(); }
    bool isCountingOff() const { return m_startPending.load(); }
    int inputCount() const { return m_inputCounter.load(); }
    // The take, in delta ticks; GUI thread after halt().
    MessageList& takeList() { return m_takeList; }
    // The position as the timer thread last published it; any thread.
    PositionStruct position() const { return m_step.publishedPosition(); }
    // The MIDI clock (ms) at which the music of the last start began; any thread.
    std::int64_t musicStartMs() const { return m_musicStart.load(); }
    // The song tick after the last step; any thread.
    std::uint64_t songTick() const { return m_songTick.load(); }
    EngineGate& gate() { return m_gate; }
    IRealTimeMidi* wrapper() const { return m_wrapper; }

    // CPU time used by the engine's threads so far (benchmarks).
    std::int64_t threadCpuNanoseconds() const;

  private:
    // Forwards the play step's notices to the transport.
    struct Notify : IEngineNotifier {
        void post(int commandId) override {
            if (IEngineNotifier* to = target.load()) to->post(commandId);
        }
        std::atomic<IEngineNotifier*> target{nullptr};  // set on the GUI thread
    };
    enum Restart : int { restartNone, restartStart, restartResume };

    // Thread bodies (IMidiEngineThreads.cpp).
    void timerThread();
    void mergeThread();
    void inputThread();
    void timerStep(std::int64_t now, std::int64_t& last);
    bool countOff(std::int64_t now, std::int64_t& last);
    void countOffClicks(std::int64_t now);
    void transferTake();
    void clickAt(std::int64_t dueNs);
    std::int64_t lookAheadMs() const;
    void refreshOutputLead();
    void withdrawAhead();
    void gateInput(const MidiMessageStruct* messages, int count);
    void buildSources(bool record);
    std::int64_t beatMicroseconds() const;
    static std::int64_t clockNow();

    IRealTimeMidi* m_wrapper;
    RealTimeMidiSender m_sender;
    Notify m_notify;
    EngineGate m_gate;

    // Owned by the timer thread; the GUI thread touches them only while parked.
    PlaybackQueue m_queue;
    PlayStep m_step;
    EchoSlots m_echoSlots;
    CountOff m_countOff;
    StepDeadline m_deadline;
    TakeTimeline m_timeline;
    WaveSlotAudioSink m_audio;
    IWaveClick* m_waveClick = nullptr;
    MessageList m_takeList{100};

    // Owned by the merge thread; the GUI thread touches them only while parked.
    PlaybackMerger m_merger;
    std::vector<IPlaybackSource*> m_sources;

    // Input list: appended by the input thread, moved on by the timer thread.
    IMutexSemaphore m_inputLock;
    MessageList m_inputList{100};  // guarded by m_inputLock

    // GUI thread only.
    TrackSequence* m_sequence = nullptr;
    IAudioTrack* m_audioTrack = nullptr;
    IMidiTrack* m_recordTrack = nullptr;
    IAudioRecorderControl* m_audioRecorder = nullptr;

    Metronome m_metronome;
    ThruFilter m_thruFilter;

    // Flags and settings: written by the GUI thread, read by the workers.
    std::atomic<bool> m_echoOn{false};
    std::atomic<bool> m_thruOn{true};
    std::atomic<bool> m_endlessLoop{false};
    std::atomic<int> m_countOffBeats{0};
    std::atomic<int> m_interval{1};
    std::atomic<int> m_outputLeadMs{0};       // the MIDI output's own lead, read at each start
    std::atomic<int> m_restart{restartNone};  // GUI sets, timer takes
    std::atomic<bool> m_startPending{false};  // GUI sets, timer clears after the count-off
    std::atomic<bool> m_recording{false};
    std::atomic<bool> m_inputArmed{false};                     // the input thread records
    std::atomic<int> m_recordChannel{-1};                      // read by the input thread
    std::atomic<std::uint32_t> m_recordStart{kNoRecordStart};  // timer writes, input reads
    std::atomic<int> m_inputCounter{0};                        // input thread counts
    std::atomic<bool> m_audioRecordArmed{false};
    std::atomic<bool> m_audioStartDue{false};  // timer sets, merge thread starts the recorder
    // Published by the timer thread after each step (and set while parked).
    std::atomic<int> m_tempo{kDefaultTempo};
    std::atomic<int> m_numerator{4};
    std::atomic<int> m_denominator{4};
    std::atomic<int> m_division{480};
    std::atomic<std::uint64_t> m_songTick{0};
    std::atomic<std::int64_t> m_musicStart{0};
    std::atomic<std::int64_t> m_timerCpu{0};  // written by each thread at its end
    std::atomic<std::int64_t> m_mergeCpu{0};
    std::atomic<std::int64_t> m_inputCpu{0};

    // Last: started after everything above exists, joined before it goes.
    IThread m_mergeThread;
    IThread m_inputThread;
    IThread m_timerThread;
};
