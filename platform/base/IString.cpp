/*
 * Implements the string's operations on one std::string, translating between the callers'
 * positions, which start at 1, and its indexes, which start at 0. startIndex converts a position
 * on the way in, and the searches add 1 on the way out, which leaves 0 free for a miss. Positions
 * out of range are treated by kind: charAt throws, the searches return 0, remove does nothing, and
 * insert and overlayWith lengthen the text first. The editing methods change the text in place and
 * return the object, so calls can be chained.
 */
#include "platform/base/IString.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "platform/base/IException.hpp"

namespace {

bool isBlank(char c) {
    // isspace is undefined for negative values other than EOF, and a byte above 127 is negative
    // where char is signed, hence the cast.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// A 1-based start position as a 0-based index; 0 counts as 1.
std::size_t startIndex(std::size_t position) {
    return position == 0 ? 0 : position - 1;
}

}  // namespace

IString::IString(double value) {
    char buffer[64];
    // %g keeps six significant digits and turns to an exponent for large values: 0.5 gives "0.5",
    // 1234567 gives "1.23457e+06".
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
    // Measuring uses up an argument list, so the first pass reads a copy and leaves args intact
    // for the second.
    va_copy(copy, args);
    int needed = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    // A negative count is a formatting error, 0 an empty result; both end as an empty string.
    if (needed <= 0) return IString();
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), pattern, args);
    return IString(buffer.data(), static_cast<std::size_t>(needed));
}

char IString::charAt(std::size_t position) const {
    if (position < 1 || position > m_text.size())
        throw IPositionInvalid("Position " + std::to_string(position) + " is not in a string of " +
                               std::to_string(m_text.size()) + " characters.");
    return m_text[position - 1];
}

char& IString::charAt(std::size_t position) {
    static_cast<const IString&>(*this).charAt(position);  // checks the position
    return m_text[position - 1];
}

long IString::asInt() const {
    return std::strtol(m_text.c_str(), nullptr, 10);
}

unsigned long IString::asUnsigned() const {
    // strtoul skips leading blanks before it reads a sign, so the test for a minus must skip them
    // too: " -5" gives 0.
    auto first = std::find_if_not(m_text.begin(), m_text.end(), isBlank);
    if (first != m_text.end() && *first == '-') return 0;  // strtoul would wrap a negative
    return std::strtoul(m_text.c_str(), nullptr, 10);
}

double IString::asDouble() const {
    return std::strtod(m_text.c_str(), nullptr);
}

bool IString::isDigits() const {
    return !m_text.empty() && std::all_of(m_text.begin(), m_text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

bool IString::isWhiteSpace() const {
    return std::all_of(m_text.begin(), m_text.end(), isBlank);
}

std::size_t IString::indexOf(const IString& what, std::size_t startPosition) const {
    std::size_t start = startIndex(startPosition);
    // An empty search text counts as not found, although std::string::find would match it at the
    // start index.
    if (what.m_text.empty() || start >= m_text.size()) return 0;
    std::size_t found = m_text.find(what.m_text, start);
    return found == std::string::npos ? 0 : found + 1;
}

std::size_t IString::indexOf(char what, std::size_t startPosition) const {
    std::size_t start = startIndex(startPosition);
    if (start >= m_text.size()) return 0;
    // In "banana", 'a' from position 3 is sought from index 2, found at index 3 and returned as 4.
    std::size_t found = m_text.find(what, start);
    return found == std::string::npos ? 0 : found + 1;
}

std::size_t IString::lastIndexOf(char what) const {
    std::size_t found = m_text.rfind(what);
    return found == std::string::npos ? 0 : found + 1;
}

IString IString::subString(std::size_t startPosition) const {
    std::size_t start = startIndex(startPosition);
    if (start >= m_text.size()) return IString();
    return IString(m_text.substr(start));
}

IString IString::subString(std::size_t startPosition, std::size_t length, char pad) const {
    std::size_t start = startIndex(startPosition);
    std::string result = start < m_text.size() ? m_text.substr(start, length) : std::string();
    // Position 3 and length 4 of "abc" with pad '.' cut out "c" and extend it to "c..."; a start
    // past the end gives padding alone.
    result.resize(length, pad);
    return IString(std::move(result));
}

bool IString::startsWith(const IString& prefix) const {
    return m_text.size() >= prefix.m_text.size() &&
           m_text.compare(0, prefix.m_text.size(), prefix.m_text) == 0;
}

bool IString::endsWith(const IString& suffix) const {
    // The size test must come first: for a longer suffix the subtraction would wrap and compare
    // would throw.
    return m_text.size() >= suffix.m_text.size() &&
           m_text.compare(m_text.size() - suffix.m_text.size(), suffix.m_text.size(),
                          suffix.m_text) == 0;
}

IString& IString::strip() {
    // Trailing blanks go first, so that stripLeading has fewer characters to shift.
    return stripTrailing().stripLeading();
}

IString& IString::stripLeading() {
    m_text.erase(m_text.begin(), std::find_if_not(m_text.begin(), m_text.end(), isBlank));
    return *this;
}

IString& IString::stripTrailing() {
    // base() of the reverse iterator points just behind the last character that is not blank; in
    // an all-blank text that is begin(), so everything is erased.
    m_text.erase(std::find_if_not(m_text.rbegin(), m_text.rend(), isBlank).base(), m_text.end());
    return *this;
}

IString& IString::upperCase() {
    for (char& c : m_text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return *this;
}

IString& IString::lowerCase() {
    for (char& c : m_text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return *this;
}

IString& IString::remove(std::size_t startPosition, std::size_t length) {
    std::size_t start = startIndex(startPosition);
    // std::string::erase throws for an index past the end, but limits the length to what is there.
    if (start < m_text.size()) m_text.erase(start, length);
    return *this;
}

IString& IString::insert(const IString& what, std::size_t afterPosition) {
    // After position 0 means in front of the text; "X" after position 4 of "ab" gives "ab  X".
    if (afterPosition > m_text.size()) m_text.resize(afterPosition, ' ');
    m_text.insert(afterPosition, what.m_text);
    return *this;
}

IString& IString::overlayWith(const IString& what, std::size_t position) {
    std::size_t start = startIndex(position);
    // "XY" laid over "abc" at position 3 needs 2 + 2 characters, so the text grows to 4 and
    // becomes "abXY".
    if (m_text.size() < start + what.m_text.size()) m_text.resize(start + what.m_text.size(), ' ');
    m_text.replace(start, what.m_text.size(), what.m_text);
    return *this;
}

// Builds the result in one pass over the unchanged text, so replacements are not searched again
// and a `to` that contains `from` cannot loop. Changing "aa" to "b" in "aaa" gives "ba".
IString& IString::change(const IString& from, const IString& to) {
    if (from.m_text.empty()) return *this;
    std::string result;
    std::size_t at = 0;
    for (std::size_t found; (found = m_text.find(from.m_text, at)) != std::string::npos;
         at = found + from.m_text.size()) {
        result.append(m_text, at, found - at);
        result += to.m_text;
    }
    result.append(m_text, at, std::string::npos);
    m_text = std::move(result);
    return *this;
}

IString& IString::leftJustify(std::size_t length, char pad) {
    m_text.resize(length, pad);
    return *this;
}

IString& IString::rightJustify(std::size_t length, char pad) {
    // To length 3, "12345" becomes "345", and "7" with pad '0' becomes "007".
    if (m_text.size() >= length)
        m_text.erase(0, m_text.size() - length);  // keeps the right-hand end
    else
        m_text.insert(0, length - m_text.size(), pad);
    return *this;
}

std::ostream& operator<<(std::ostream& out, const IString& text) {
    // Writes the std::string rather than the const char* conversion, so a null character inside
    // the text does not end the output.
    return out << text.str();
}
