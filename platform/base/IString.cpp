#include "platform/base/IString.hpp"

#include <cstdio>
#include <vector>

IString::IString(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    m_text = buffer;
}

IString IString::format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    IString result = vformat(pattern, args);
    va_end(args);
    return result;
}

IString IString::vformat(const char* pattern, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    if (needed <= 0) return IString();
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
    return IString(buffer.data(), static_cast<std::size_t>(needed));
}
