#pragma once
// Step recording's input: an application instance of its own, fed by the hardware
// instance of the track's port (of the selected input for a track without a port or
// whose port has no instance), and a receive thread that hands each block of input to
// the session. Made and ended on the window thread: the instance and its link exist
// before the thread starts, and the destructor wakes the blocked retrieve, joins the
// thread, then removes the link and the instance.

#include <functional>

#include "platform/base/IThread.hpp"
#include "platform/rtmidi/RtMidiMessage.hpp"

class IRealTimeMidi;
class StepRecordSession;

class StepRecordReceiver {
  public:
    // Called on the receive thread after a block entered notes; it may only post.
    using Entered = std::function<void()>;

    StepRecordReceiver(IRealTimeMidi& wrapper, int port, int channel, StepRecordSession& session,
                       Entered entered);
    ~StepRecordReceiver();
    StepRecordReceiver(const StepRecordReceiver&) = delete;
    StepRecordReceiver& operator=(const StepRecordReceiver&) = delete;

    RtMidiHandle instance() const { return m_instance; }
    // The hardware instance linked to it, -1 for none.
    long source() const { return m_source; }
    bool isReceiving() const { return m_thread.isStarted(); }

  private:
    void receive();

    IRealTimeMidi& m_wrapper;
    StepRecordSession& m_session;
    Entered m_entered;
    const int m_channel;
    RtMidiHandle m_instance = 0;  // written before the thread starts, read by it
    long m_source = -1;
    IThread m_thread;
};
