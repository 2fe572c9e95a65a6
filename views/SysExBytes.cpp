/*
 * Checks bytes for the form of one System Exclusive message and renders them as hexadecimal text.
 */
#include "views/SysExBytes.hpp"

bool isWholeSysEx(const SysExBytes& bytes) {
    // The size test comes first because front() and back() need a non-empty vector; F0 F7 alone
    // passes.
    if (bytes.size() < 2 || bytes.front() != kSysExStart || bytes.back() != kSysExEnd) return false;
    for (std::size_t i = 1; i + 1 < bytes.size(); ++i)
        if (bytes[i] & 0x80u) return false;
    return true;
}

std::string sysExBytesText(const SysExBytes& bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::uint8_t byte : bytes) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
        text += ' ';
    }
    return text;
}
