#pragma once
// How the engine tells the transport of its progress. Called from the timer thread: an
// implementation only posts (never sends and waits), so the time-critical thread never
// waits for a window.

class IEngineNotifier {
  public:
    virtual ~IEngineNotifier() = default;
    virtual void post(int commandId) = 0;
};
