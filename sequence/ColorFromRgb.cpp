/*
 * Unpacks colour bytes by shifting an unsigned copy; 0xFF8040 gives 255, 128, 64.
 */
#include "sequence/ColorFromRgb.hpp"

#include <cstdint>

IColor colorFromRgb(int rgb) {
    const auto value = static_cast<std::uint32_t>(rgb);
    return IColor(static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                  static_cast<std::uint8_t>(value));
}
