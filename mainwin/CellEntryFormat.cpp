/*
 * Decides for each typed key whether it reaches the field, is swallowed, or is replaced, and which
 * text the field must take first. The flags choose the rules, and they are applied in sequence:
 * upper case, then the template, then plain digits and numbers. A second step fills in missing
 * decimals or minutes when the field is left. Nothing here touches a window: the caller passes the
 * text and cursor in and carries out the result.
 */
#include "mainwin/CellEntryFormat.hpp"

#include <cctype>
#include <cstring>

using namespace CellEntryFlag;

// Without a text the flags stay as given; with one, setText also turns template mode on.
CellEntryFormat::CellEntryFormat(unsigned length, int flags, const char* text)
    : m_buffer(std::size_t(length) + 1, '\0'),
      m_length(length),
      m_decimals(decimalsFor(flags)),
      m_flags(flags) {
    if (text) setText(text, flags);
}

void CellEntryFormat::setText(const char* text, int flags) {
    // Refilling with zeros wipes the old template. The copy below replaces as many bytes as it
    // inserts, at most m_length, so the size stays length + 1 and a final zero remains for
    // buffer() to stop at.
    m_buffer.assign(std::size_t(m_length) + 1, '\0');
    if (text)
        m_buffer.replace(0, std::min<std::size_t>(std::strlen(text), m_length), text,
                         std::min<std::size_t>(std::strlen(text), m_length));
    m_flags = flags | templateMode;
    m_decimals = decimalsFor(m_flags);
}

// The largest number of decimals wins when several flags are set: 0x030 gives 2.
short CellEntryFormat::decimalsFor(int flags) {
    if (flags & threeDecimals) return 3;
    if (flags & twoDecimals) return 2;
    if (flags & oneDecimal) return 1;
    return 0;
}

void CellEntryFormat::stripTrailingBlanks(char* text) {
    if (!text) return;
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
}

// A text already as wide as the width, or wider, comes back uncut.
std::string CellEntryFormat::padLeft(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

CellEntryFormat::KeyResult CellEntryFormat::filterCharacter(const std::string& keyText,
                                                            const std::string& fieldText,
                                                            std::size_t pos) const {
    // A result starts out as swallowed, so a rule has to let a key through explicitly. Key texts
    // that are empty or longer than one byte therefore stop at the next line.
    KeyResult result;
    if (keyText.size() != 1) return result;
    const char c = keyText[0];
    if (c == '\b' || c == '\t') return result.swallow = false, result;
    if (m_flags == 0) result.swallow = false;

    std::string text = fieldText;
    // Updates the local text and cursor along with the result, so the rules further down judge the
    // key against the field as it will be, not as it was.
    auto changeText = [&](std::string to) {
        text = std::move(to);
        result.newText = text;
        pos = text.size();  // setting the text puts the cursor at its end
    };
    const bool number = (m_flags & numberMask) != 0;

    if (m_flags & upperCase) {
        if (std::islower(static_cast<unsigned char>(c))) {
            // The capital posted in its place comes through here again and passes, as it is no
            // longer lower case.
            result.repost = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            result.swallow = true;
            return result;
        }
        result.swallow = false;
    }
    if (m_flags & templateMode) {
        if (number) {
            // Typing at the start of a filled number field begins a new number.
            if (pos == 0 && !text.empty()) changeText("");
            if (c == '.' && text.find('.') != std::string::npos)
                return result.swallow = true, result;
            if (c == '.') {
                // Right-aligns the whole part so that the decimals end at the field's edge. With
                // length 8 and two decimals, "12" becomes "12." padded to 6 places, which leaves
                // 2.
                changeText(padLeft(text + ".",
                                   m_length > unsigned(m_decimals) ? m_length - m_decimals : 0));
                result.swallow = true;
                return result;
            }
        }
        if ((m_flags & timeField) && c == ':') {
            // A one-digit hour gets a leading blank: "9" becomes " 9:".
            changeText(padLeft(text + ":", 3));
            result.swallow = true;
            return result;
        }
        char place = templateAt(pos);
        // A place past the template's end holds nothing to put in.
        if (place != '#' && place != '*' && place != '\0') {
            // The template's own character goes in ahead of the key. With "##:##" and "12" in the
            // field, typing 3 sets "12:" first, and the 3 is then checked against the next "#".
            changeText(text + place);
            place = templateAt(pos);
        }
        if (place == '#' && std::isdigit(static_cast<unsigned char>(c))) result.swallow = false;
        if (place == '*' && c >= 'A' && c <= 'z') result.swallow = false;
        // The first minute digit can't be above 5: after "12:" a 7 is swallowed, though a colon
        // just put in stays.
        if ((m_flags & timeField) && place == '#' && text.find(':') != std::string::npos &&
            text.size() == 3 && c >= '6') {
            result.swallow = true;
            return result;
        }
    }
    if ((m_flags & digits) && std::isdigit(static_cast<unsigned char>(c))) result.swallow = false;
    if (number) {
        // The field puts the point in when only the decimals' places are left.
        if (m_length >= pos && m_length - pos == unsigned(m_decimals) &&
            text.find('.') == std::string::npos)
            changeText(text + ".");
        if (c >= '-' && c <= '9') result.swallow = false;
    }
    return result;
}

std::optional<std::string> CellEntryFormat::completeDecimals(const std::string& fieldText) const {
    std::string text = fieldText;
    bool changed = false;
    // An empty field, or one that already has the mark, is left alone. Otherwise trailing blanks
    // go first, so the tail joins the digits: "12" with two decimals and length 8 becomes "12.00"
    // after three blanks, and the time "7" becomes " 7:00".
    auto complete = [&](char mark, const char* tail, std::size_t width) {
        if (text.empty() || text.find(mark) != std::string::npos) return;
        std::string stripped = text;
        stripTrailingBlanks(stripped.data());
        // The stripping writes zeros into the string without shortening it, so the size is set to
        // match.
        stripped.resize(std::strlen(stripped.c_str()));
        text = padLeft(stripped + tail, width);
        changed = true;
    };
    if (m_flags & numberMask) {
        const char* tail = m_decimals == 3 ? ".000" : m_decimals == 2 ? ".00" : ".0";
        complete('.', tail, m_length);
    }
    if (m_flags & timeField) complete(':', ":00", 5);
    if (!changed) return std::nullopt;
    return text;
}
