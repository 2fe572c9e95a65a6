/*
 * Turns profile content into escaped text and back. Writing walks applications and keys in order
 * and escapes each name and string value; reading takes one line at a time, splits it at its
 * structure characters and only then undoes the escapes, which is what lets names hold brackets or
 * equals signs. Integer entries take a separate route as decimal numbers. Damaged text ends
 * parsing with an exception, so no partial content is returned.
 */
#include "platform/profile/ProfileFormat.hpp"

#include <charconv>
#include <cstdint>
#include <set>

#include "platform/base/Endian.hpp"
#include "platform/profile/IProfileErrors.hpp"

namespace kestrune::profile {

namespace {

enum class Field { name, value };

// Names escape structure characters wherever they stand, since the parser searches for them. A
// value needs '#' escaped just at the start, where it would announce an integer: the string "#5"
// is written as "\x235", which reads back as '#' and then '5'.
bool mustEscape(unsigned char c, Field field, bool atEdge, bool atStart) {
    if (c < 0x20 || c > 0x7E || c == '\\') return true;
    if (c == ' ') return atEdge;
    if (field == Field::name) return c == '[' || c == ']' || c == '=' || c == '#';
    return c == '#' && atStart;
}

void appendEscaped(std::string& out, std::string_view bytes, Field field) {
    static const char hex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Unsigned, because a byte from 0x80 up may be negative as a char and would then give a
        // bad index into hex. 0xE9 gives 'E' and '9'.
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        bool atEdge = i == 0 || i + 1 == bytes.size();
        if (!mustEscape(c, field, atEdge, i == 0)) {
            out += static_cast<char>(c);
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
}

class Parser {
  public:
    Parser(std::string_view text, const std::string& fileName)
        : m_text(text), m_fileName(fileName) {}

    ProfileData parse() {
        ProfileData data;
        if (m_text.empty()) return data;
        std::string_view line;
        if (!nextLine(line) || line != kProfileHeader)
            fail("the first line is not \"" + std::string(kProfileHeader) + "\"");
        std::string application;
        // Names seen so far, to refuse duplicates that data.set would otherwise merge silently. An
        // application without keys is recorded just here and does not reach data.
        std::set<std::string> applications, keys;
        while (nextLine(line)) {
            if (line.find_first_not_of(" \t") == std::string_view::npos || line[0] == '#') continue;
            if (line[0] == '[') {
                if (line.size() < 2 || line.back() != ']')
                    fail("an application line does not end in ']'");
                application = unescape(line.substr(1, line.size() - 2), "application name");
                if (application.empty()) fail("an application has no name");
                if (!applications.insert(application).second)
                    fail("application \"" + application + "\" appears twice");
                keys.clear();
                continue;
            }
            // The first '=' ends the key, since one inside a key is escaped. The value may hold
            // more of them: "a=b=c" is key "a" with value "b=c".
            auto equals = line.find('=');
            if (equals == std::string_view::npos)
                fail("a line is neither [application] nor key=value");
            if (applications.empty()) fail("a key comes before the first application");
            std::string key = unescape(line.substr(0, equals), "key name");
            if (key.empty()) fail("a key has no name");
            if (!keys.insert(key).second)
                fail("key \"" + key + "\" appears twice in \"" + application + "\"");
            std::string_view value = line.substr(equals + 1);
            if (!value.empty() && value[0] == '#')
                data.set(application, key, integerBytes(parseInteger(value.substr(1))), true);
            else
                data.set(application, key, unescape(value, "value"), false);
        }
        return data;
    }

  private:
    bool nextLine(std::string_view& line) {
        if (m_position >= m_text.size()) return false;
        auto end = m_text.find('\n', m_position);
        if (end == std::string_view::npos) end = m_text.size();
        line = m_text.substr(m_position, end - m_position);
        m_position = end + 1;
        ++m_line;
        // A carriage return that belongs to a value is written as \x0D, so one found here is part
        // of the line end.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // edited elsewhere
        return true;
    }

    // Takes exactly two hex digits after \x, so whatever follows stays literal: "\x41B" gives
    // "AB".
    std::string unescape(std::string_view escaped, const char* what) {
        std::string out;
        for (std::size_t i = 0; i < escaped.size(); ++i) {
            if (escaped[i] != '\\') {
                out += escaped[i];
            } else if (i + 1 < escaped.size() && escaped[i + 1] == '\\') {
                out += '\\';
                ++i;
            } else if (i + 3 < escaped.size() && escaped[i + 1] == 'x' &&
                       hexValue(escaped[i + 2]) >= 0 && hexValue(escaped[i + 3]) >= 0) {
                out += static_cast<char>(hexValue(escaped[i + 2]) * 16 + hexValue(escaped[i + 3]));
                i += 3;
            } else {
                fail(std::string("a ") + what + " holds a '\\' that is neither \\\\ nor \\xHH");
            }
        }
        return out;
    }

    static int hexValue(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    }

    long parseInteger(std::string_view digits) {
        long value = 0;
        // from_chars takes a leading '-' but no '+' or blank, and stops at the first character it
        // cannot use, so the comparison with the end refuses "12x". The range test matters where
        // long has 64 bits.
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            value < INT32_MIN || value > INT32_MAX)
            fail("an integer value \"#" + std::string(digits) + "\" is not a 32-bit number");
        return value;
    }

    [[noreturn]] void fail(const std::string& what) {
        throw IProfileDamaged("The profile " + m_fileName + " is damaged at line " +
                              std::to_string(m_line) + ": " + what + ".");
    }

    std::string_view m_text;
    // A reference, so the parser must not outlive the caller's string.
    const std::string& m_fileName;
    std::size_t m_position = 0;
    unsigned long m_line = 0;
};

}  // namespace

std::string formatProfile(const ProfileData& data) {
    std::string out(kProfileHeader);
    out += '\n';
    for (const ProfileApplication& application : data.applications()) {
        out += "\n[";
        appendEscaped(out, application.name, Field::name);
        out += "]\n";
        for (const ProfileEntry& entry : application.entries) {
            appendEscaped(out, entry.key, Field::name);
            out += '=';
            // An integer entry of another length has no number to show; it is written as a string
            // and reads back with integerForm false.
            if (entry.integerForm && entry.value.size() == 4) {
                out += '#';
                out += std::to_string(integerFromBytes(entry.value));
            } else {
                appendEscaped(out, entry.value, Field::value);
            }
            out += '\n';
        }
    }
    return out;
}

ProfileData parseProfile(std::string_view text, const std::string& fileName) {
    return Parser(text, fileName).parse();
}

// Works modulo 2^32: -12 becomes 0xFFFFFFF4 and is stored as F4 FF FF FF.
std::string integerBytes(long value) {
    unsigned char bytes[4];
    putLittleEndian32(bytes, static_cast<std::uint32_t>(value));
    return std::string(reinterpret_cast<const char*>(bytes), 4);
}

// Reads four bytes without testing the length, so the caller must make sure of them, as
// formatProfile does. The signed cast brings F4 FF FF FF back as -12.
long integerFromBytes(std::string_view bytes) {
    return static_cast<std::int32_t>(
        littleEndian32(reinterpret_cast<const unsigned char*>(bytes.data())));
}

}  // namespace kestrune::profile
