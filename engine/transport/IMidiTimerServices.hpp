#pragma once
// The transport as the windows see it: play, pause, stop, record, locate, tempo, meter,
// division, metronome, echo and thru. It lives on the GUI thread and owns the engine core.
// The core posts its notices only to this object window; here, on the GUI thread, they
// become the position display, the loop and stop decisions at bar ends and the notices
// for the owner (0x10CE stopped, 0x10CF tempo, 0x10D1 meter), and each notice is handed
// on unchanged to the windows registered with addNotifyTarget.
//
// Threads: everything is GUI thread, except post(), which the engine's timer thread calls.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/IEngineNotifier.hpp"
#include "engine/core/TakeRecorder.hpp"
#include "engine/transport/IMidiEngine.hpp"
#include "platform/base/IString.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IObjectWindow.hpp"
#include "platform/ui/ITimer.hpp"

class IAudioRecorderControl;
class IAudioTrack;
class IMidiTrack;
class IRealTimeMidi;
class IEntryField;
class MetronomeWaveClick;

class IMidiTimerServices : public IObjectWindow, public ICommandHandler, public IEngineNotifier {
  public:
    using TrackSequence = ISequence<IMidiTrack*>;

    IMidiTimerServices(TrackSequence* sequence, IRealTimeMidi* wrapper, IWindow* owner);
    ~IMidiTimerServices() override;

    // The engine's notices; timer thread. Only posts to this window.
    void post(int commandId) override;

    // Playing.
    void playFrom();
    void togglePlay();
    void stop();
    void record();
    void stopRecording();
    void rewind();
    // Moves by bars (may be negative): 0, or -1 when no track reaches the target (the
    // position stays) or the target is before bar 1 (after rewinding).
    int locate(int bars);
    void goToEnd();
    void resetForSequence();
    void allNotesOff();

    // Settings.
    void setTempo(int bpm);
    void setMeter(int numerator, int denominator);
    void setDivision(int ticks);
    void setTimerInterval(int ms);
    void setEcho(bool on);
    void setEndlessLoop(int on);
    void enableThru(int on);
    void setThruOverride(int channel, unsigned velocity);
    void setRecordTrack(int position);
    void setCountoff(int beats);
    void setCountoffModes(int onPlay, int onRecord);
    void enableMetronome(bool on);
    void setMidiClick(int channel, int note, int velocity);
    void setMetronomeWave(const IString& file);
    void setAudioTrack(IAudioTrack* track);
    void setAudioRecorder(IAudioRecorderControl* recorder);
    void setAutoRewind(int on) { m_autoRewind = on != 0; }
    void setPositionDisplay(IEntryField* display);
    void setTimeDisplay(IEntryField* display);

    // Queries.
    int beatsPerMinute() const;
    void meter(int& numerator, int& denominator) const;
    int division() const { return m_engine->division(); }
    int tempoSetting() const { return m_bpm; }
    bool isPlaying() const { return m_playing; }
    bool isRecording() const { return m_recording; }
    bool isOpenEndedRecording() const { return m_openEnded; }
    bool isStopRequested() const { return m_stopRequested; }
    IMidiEngine* engine() const { return m_engine.get(); }
    IMidiTrack* recordTrack() const { return m_recordTrack; }
    std::string positionText() const { return m_positionText; }
    std::string elapsedText() const { return m_elapsedText; }
    int bar() const { return m_bar; }
    static IMidiTimerServices* current();

    void resetPosition();
    void resetDisplays();
    void elapsedTimeAtBar(int bar);
    // 1 when every track has played out (loops included), else 0.
    int loopCheck();

    // Windows that receive the engine's notices too (a rhythm editor); GUI thread only.
    void addNotifyTarget(IWindow* window);
    void removeNotifyTarget(IWindow* window);

  protected:
    bool command(ICommandEvent& event) override;

  private:
    void advanceClock();
    bool barEnded();
    void elapsedTimeTick();
    void showPosition(const PositionStruct& position);
    void showElapsed(std::uint64_t ms);
    std::uint64_t elapsedNow() const;
    void postToOwner(int commandId);
    void startClock();
    void stopClock();
    // To the start of bar (1 or more) with the sources already moved; inside a park.
    void moveEngineTo(int bar);
    void rewindSources();
    bool locateSources(int bar);
    ITrack* conductor() const;
    void insertRecordedTempo(int tempo);

    TrackSequence* m_sequence;
    IRealTimeMidi* m_wrapper;
    IWindow* m_owner;
    std::unique_ptr<IMidiEngine> m_engine;
    IAudioTrack* m_audioTrack = nullptr;
    IAudioRecorderControl* m_audioRecorder = nullptr;
    IMidiTrack* m_recordTrack = nullptr;
    std::unique_ptr<MetronomeWaveClick> m_waveClick;
    TakeRecorder m_take;
    ITimer m_elapsedTimer;
    std::vector<IWindow*> m_targets;

    bool m_recording = false;
    bool m_playing = false;
    bool m_stopRequested = false;
    bool m_openEnded = true;
    bool m_countOffOnPlay = false;
    bool m_countOffOnRecord = false;
    bool m_autoRewind = false;
    bool m_rewindAtBarEnd = false;
    bool m_audioOnlyTake = false;
    int m_countOffBeats = 0;
    int m_bpm = 120;
    int m_numerator = 4;
    int m_denominator = 4;

    // The display: bar and beat from 1.
    int m_bar = 1;
    int m_beat = 1;
    int m_tick = 0;
    IEntryField* m_positionDisplay = nullptr;
    IEntryField* m_timeDisplay = nullptr;
    std::string m_positionText;
    std::string m_elapsedText;
    // Elapsed time from the MIDI clock: ms at the start position plus the time played.
    std::uint64_t m_elapsedBaseMs = 0;
    std::int64_t m_clockStartMs = 0;
    bool m_clockRuns = false;
};
