/*
 * Each way of making a colour ends in three bytes: a name is looked up as a packed number, which
 * fromRGBLong splits. It is all constexpr, so colours can be compile-time constants.
 */
#pragma once
// A colour as red, green and blue bytes, with the class library's named colours.

#include <cstdint>

class IColor {
  public:
    // The enumerators index the table in fromName, so a new name needs its entry at the same
    // position there. For instance brown is 14 and picks 0x808000.
    enum Color {
        white,
        black,
        blue,
        red,
        pink,
        green,
        cyan,
        yellow,
        darkGray,
        darkBlue,
        darkRed,
        darkPink,
        darkGreen,
        darkCyan,
        brown,
        paleGray
    };

    constexpr IColor(Color color = black) : IColor(fromName(color)) {}
    constexpr IColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
        : m_red(red), m_green(green), m_blue(blue) {}

    constexpr std::uint8_t redMix() const { return m_red; }
    constexpr std::uint8_t greenMix() const { return m_green; }
    constexpr std::uint8_t blueMix() const { return m_blue; }
    // 0x00RRGGBB, the layout the profiles store.
    constexpr std::uint32_t asRGBLong() const {
        return (std::uint32_t(m_red) << 16) | (std::uint32_t(m_green) << 8) | m_blue;
    }
    static constexpr IColor fromRGBLong(std::uint32_t rgb) {
        // The casts keep the low eight bits, so bits 24 to 31 of the input are dropped: 0xFF123456
        // gives 0x12, 0x34, 0x56.
        return IColor(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
    }

    friend constexpr bool operator==(const IColor&, const IColor&) = default;

  private:
    static constexpr IColor fromName(Color color) {
        constexpr std::uint32_t table[] = {
            0xFFFFFF, 0x000000, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00,
            0x808080, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080, 0x808000, 0xCCCCCC};
        return fromRGBLong(table[color]);
    }

    std::uint8_t m_red = 0;
    std::uint8_t m_green = 0;
    std::uint8_t m_blue = 0;
};
