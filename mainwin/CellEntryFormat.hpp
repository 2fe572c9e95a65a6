#pragma once
// The typing rules of the cell entry field, without a window: which characters pass by
// the format flags, what the field puts in by itself, and the completion on leaving.

#include <cstddef>
#include <optional>
#include <string>

namespace CellEntryFlag {
constexpr int digits = 0x001;
constexpr int upperCase = 0x002;
constexpr int oneDecimal = 0x010;
constexpr int twoDecimals = 0x020;
constexpr int threeDecimals = 0x040;
constexpr int numberMask = oneDecimal | twoDecimals | threeDecimals;
constexpr int templateMode = 0x080;  // set whenever a template text is given
constexpr int timeField = 0x100;
}  // namespace CellEntryFlag

class CellEntryFormat {
  public:
    // What a typed character does.
    struct KeyResult {
        bool swallow = true;
        std::optional<std::string> newText;  // the field's text to set before the key goes on
        char repost = 0;                     // a character to post to the field in its place
    };

    CellEntryFormat(unsigned length, int flags, const char* text);

    // Replaces the template (cut to the length) and the flags; the template flag is added.
    void setText(const char* text, int flags);
    unsigned length() const { return m_length; }
    int flags() const { return m_flags; }
    short decimals() const { return m_decimals; }
    // The template, or the initial text.
    std::string buffer() const { return m_buffer.c_str(); }

    // The typed key's text at cursor position `pos` (0-based) of a field holding `text`.
    KeyResult filterCharacter(const std::string& keyText, const std::string& text,
                              std::size_t pos) const;
    // The text on leaving the field, when it changes.
    std::optional<std::string> completeDecimals(const std::string& text) const;

    static short decimalsFor(int flags);
    static void stripTrailingBlanks(char* text);
    static std::string padLeft(std::string text, std::size_t width);

  private:
    char templateAt(std::size_t pos) const { return pos < m_length ? m_buffer[pos] : '\0'; }

    std::string m_buffer;  // length + 1 bytes, zero-filled
    unsigned m_length;
    short m_decimals;
    int m_flags;
};
