#pragma once
// The real-time MIDI wrapper for the life of the main window, with the bring-up steps it
// went through, so the destructor undoes exactly those: unlink, disable, stop the timer,
// then the wrapper deletes its instances. GUI thread.

#include <memory>

#include "engine/wrapper/IRealTimeMidi.hpp"

class RealTimeMidiSession {
  public:
    RealTimeMidiSession();
    ~RealTimeMidiSession();
    RealTimeMidiSession(const RealTimeMidiSession&) = delete;
    RealTimeMidiSession& operator=(const RealTimeMidiSession&) = delete;

    IRealTimeMidi& wrapper() { return *m_wrapper; }
    IRealTimeMidi* get() { return m_wrapper.get(); }

    // The bring-up steps in order; each returns the wrapper's result.
    int enableHardware();
    int createApplicationInstances();
    int startTimer();
    int linkInstances();

    // Unlinks, disables and stops the timer, as far as the bring-up went; each step runs
    // even when an earlier one threw. The first error's text, else empty.
    IString shutDown();

    // The first instance name, its 32 characters as listed; empty without instances.
    IString firstInstanceName() const;

  private:
    std::unique_ptr<IRealTimeMidi> m_wrapper;
    bool m_enabled = false;
    bool m_timerStarted = false;
    bool m_linked = false;
};
