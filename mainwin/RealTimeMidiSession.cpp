#include "mainwin/RealTimeMidiSession.hpp"

namespace {
// The wrapper lists instance names as 32-character, blank-padded entries.
constexpr int kNameWidth = 32;
constexpr int kNameBufferSize = 199;
}  // namespace

RealTimeMidiSession::RealTimeMidiSession() : m_wrapper(std::make_unique<IRealTimeMidi>(0, 0)) {}

RealTimeMidiSession::~RealTimeMidiSession() {
    if (m_linked) m_wrapper->unlinkInstances();
    if (m_enabled) m_wrapper->disableInstances();
    if (m_timerStarted) m_wrapper->stopTimer();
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
    return IString(buffer, kNameWidth);
}
