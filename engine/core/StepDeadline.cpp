/*
 * Moves a deadline along a fixed grid, jumping over points already passed.
 */
#include "engine/core/StepDeadline.hpp"

void StepDeadline::start(std::int64_t nowMs, int intervalMs) {
    m_deadline = nowMs;
    setInterval(intervalMs);
}

void StepDeadline::setInterval(int intervalMs) {
    m_interval = intervalMs > 0 ? intervalMs : 1;
}

std::int64_t StepDeadline::next(std::int64_t nowMs) {
    m_deadline += m_interval;
    if (m_deadline <= nowMs) {
        // Behind the grid: the first grid point after now.
        const std::int64_t missed = (nowMs - m_deadline) / m_interval + 1;
        // With interval 5, deadline 105 and now 117, missed is 12 / 5 + 1 = 3 and the deadline
        // becomes 120.
        m_deadline += missed * m_interval;
    }
    return m_deadline;
}
