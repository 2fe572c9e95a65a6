#pragma once
// What the engine and the transport need of the audio recorder: start capturing when the
// count-off ends, stop, and save the take (which asks for a file name). The engine calls
// startRecording from its merge thread, never the time-critical timer thread; the
// transport calls the other two on the GUI thread.

class IAudioRecorderControl {
  public:
    virtual ~IAudioRecorderControl() = default;
    virtual void startRecording() = 0;
    virtual void stopRecording() = 0;
    virtual void saveTake() = 0;
};
