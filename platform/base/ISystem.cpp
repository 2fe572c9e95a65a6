/*
 * Wraps the system's clock, terminal and file calls in static functions that keep no state between
 * calls.
 */
#include "platform/base/ISystem.hpp"

#include <unistd.h>

#include <ctime>

unsigned long ISystem::secondsSinceMidnight() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // Without a local time, the seconds are counted from midnight UTC.
    if (!localtime_r(&now, &local)) return static_cast<unsigned long>(now % 86400);
    return static_cast<unsigned long>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec;
}

void ISystem::beep(unsigned long, unsigned long) {
    if (isatty(STDERR_FILENO)) {
        [[maybe_unused]] ssize_t written = ::write(STDERR_FILENO, "\a", 1);
    }
}

bool ISystem::deleteFile(const std::string& path) {
    return !path.empty() && ::unlink(path.c_str()) == 0;
}
