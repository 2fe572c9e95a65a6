#include "editing/StepRecordReceiver.hpp"

#include <algorithm>

#include "editing/StepRecordSession.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "engine/wrapper/RealTimeMidiCalls.hpp"

namespace {

// One retrieve takes at most this many messages.
constexpr std::size_t kReceiveBlock = 64;
// After a retrieve failed otherwise than by the wake-up, the thread waits this long.
constexpr long kRetryMs = 10;

}  // namespace

StepRecordReceiver::StepRecordReceiver(IRealTimeMidi& wrapper, int port, int channel,
                                       StepRecordSession& session, Entered entered)
    : m_wrapper(wrapper), m_session(session), m_entered(std::move(entered)), m_channel(channel) {
    RtMidiHandle feeding = port >= 0 ? m_wrapper.applicationInstanceAt(port) : 0;
    if (feeding == 0) feeding = m_wrapper.inputInstance();
    m_source = m_wrapper.hardwareInstanceFor(feeding);
    // Results are not examined: without a link the window still moves, it only hears nothing.
    m_wrapper.createApplicationInstance(m_instance);
    if (m_instance == 0) return;
    if (m_source >= 0) m_wrapper.link(static_cast<RtMidiHandle>(m_source), m_instance);
    m_thread.start(this, &StepRecordReceiver::receive);
}

StepRecordReceiver::~StepRecordReceiver() {
    m_thread.stop();
    if (m_instance == 0) return;
    if (m_source >= 0) m_wrapper.unlink(static_cast<RtMidiHandle>(m_source), m_instance);
    rtmidiDeleteInstance(m_instance);
}

void StepRecordReceiver::receive() {
    // The destructor's stop request wakes the retrieve that blocks here.
    IThread::StopWake wake([instance = m_instance] { rtmidiStopRetrieve(instance); });
    MidiMessageStruct block[kReceiveBlock] = {};
    while (!IThread::stopRequested()) {
        std::uint32_t bytes = sizeof block;
        const int result = rtmidiRetrieve(m_instance, block, bytes);
        if (IThread::stopRequested()) break;
        if (result != RtMidiResult::ok) {
            if (result != RtMidiResult::interrupted) IThread::sleep(kRetryMs);
            continue;
        }
        // Only whole messages, and never more than the block holds.
        const std::size_t count =
            std::min<std::size_t>(bytes, sizeof block) / sizeof(MidiMessageStruct);
        if (m_session.takeMessages(block, count, m_channel) && m_entered) m_entered();
    }
}
