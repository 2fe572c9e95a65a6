/*
 * Wraps the MIDI engine's bring-up and remembers in three flags which steps need undoing. shutDown
 * works through those flags, and the destructor calls it too.
 */
#include "mainwin/RealTimeMidiSession.hpp"

#include "platform/base/IException.hpp"

namespace {
// The wrapper lists instance names as 32-character, blank-padded entries.
constexpr int kNameWidth = 32;
constexpr int kNameBufferSize = 199;
}  // namespace

RealTimeMidiSession::RealTimeMidiSession() : m_wrapper(std::make_unique<IRealTimeMidi>(0, 0)) {}

RealTimeMidiSession::~RealTimeMidiSession() {
    shutDown();
}

IString RealTimeMidiSession::shutDown() {
    IString problem;
    // The flag is cleared before the call, so a step that throws is not tried again by a second
    // shutDown or the destructor. Only the first error's text is kept.
    auto step = [&problem](bool& done, auto call) {
        if (!done) return;
        done = false;
        try {
            call();
        } catch (const IException& failure) {
            if (problem.isEmpty()) problem = failure.text();
        }
    };
    step(m_linked, [this] { m_wrapper->unlinkInstances(); });
    step(m_enabled, [this] { m_wrapper->disableInstances(); });
    step(m_timerStarted, [this] { m_wrapper->stopTimer(); });
    return problem;
}

int RealTimeMidiSession::enableHardware() {
    int result = m_wrapper->enableHardware();
    // A partly enabled set is disabled again all the same.
    m_enabled = true;
    return result;
}

int RealTimeMidiSession::createApplicationInstances() {
    return m_wrapper->createApplicationInstances();
}

int RealTimeMidiSession::startTimer() {
    int result = m_wrapper->startTimer();
    // Unlike the other two flags, which are set whatever the result, this one needs a result of 0:
    // a timer that did not start is not stopped.
    if (result == 0) m_timerStarted = true;
    return result;
}

int RealTimeMidiSession::linkInstances() {
    int result = m_wrapper->linkInstances();
    m_linked = true;
    return result;
}

IString RealTimeMidiSession::firstInstanceName() const {
    char buffer[kNameBufferSize] = {};
    int count = m_wrapper->instanceNames(buffer, kNameBufferSize);
    if (count <= 0 || buffer[0] == '\0') return IString();
    // Takes the whole first entry, so the padding blanks stay in the name.
    return IString(buffer, kNameWidth);
}
