#include "platform/audiodev/NullOutput.hpp"

#include <thread>

#include "platform/audiodev/AudioResults.hpp"

namespace {
// Further behind than this (a debugger, a loaded machine) the pace starts afresh, not in a burst.
constexpr std::chrono::milliseconds catchUpLimit{200};
}  // namespace

int NullOutput::open(unsigned rate) {
    if (rate == 0) return audioFormatNotSupported;
    m_rate = rate;
    m_due = std::chrono::steady_clock::now();
    m_interrupted.store(false, std::memory_order_release);
    return audioSuccess;
}

int NullOutput::write(const std::int16_t*, std::uint32_t count) {
    auto now = std::chrono::steady_clock::now();
    if (now - m_due > catchUpLimit) m_due = now;
    m_due += std::chrono::nanoseconds(static_cast<long long>(count) * 1000000000LL / m_rate);
    if (!m_interrupted.load(std::memory_order_acquire)) std::this_thread::sleep_until(m_due);
    return audioSuccess;
}
