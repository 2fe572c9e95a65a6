#pragma once
// The class library's string. Positions count from 1, as in the rest of the library;
// 0 from a search means "not found".

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class IString {
  public:
    IString() = default;
    IString(const char* text) : m_text(text ? text : "") {}
    IString(const char* data, std::size_t length) : m_text(data, length) {}
    IString(const std::string& text) : m_text(text) {}
    IString(std::string&& text) : m_text(std::move(text)) {}
    IString(std::string_view text) : m_text(text) {}
    explicit IString(char c) : m_text(1, c) {}
    explicit IString(int value) : m_text(std::to_string(value)) {}
    explicit IString(unsigned value) : m_text(std::to_string(value)) {}
    explicit IString(long value) : m_text(std::to_string(value)) {}
    explicit IString(unsigned long value) : m_text(std::to_string(value)) {}
    explicit IString(long long value) : m_text(std::to_string(value)) {}
    explicit IString(unsigned long long value) : m_text(std::to_string(value)) {}
    explicit IString(double value);

    // printf-style formatting, the way the program builds its display texts.
    static IString format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
    static IString vformat(const char* pattern, va_list args);

    // Size and access.
    std::size_t length() const { return m_text.size(); }
    std::size_t size() const { return m_text.size(); }
    bool isEmpty() const { return m_text.empty(); }
    const char* c_str() const { return m_text.c_str(); }
    operator const char*() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }
    std::string& str() { return m_text; }
    // 1-based; a bad position throws IPositionInvalid.
    char charAt(std::size_t position) const;
    char& charAt(std::size_t position);

    // Conversion of the leading number; text that is no number gives 0, and so does a
    // negative text for asUnsigned. isDigits is false for an empty text, isWhiteSpace true.
    long asInt() const;
    unsigned long asUnsigned() const;
    double asDouble() const;
    bool isDigits() const;
    bool isWhiteSpace() const;

    // Searching and parts (1-based positions; a start of 0 counts as 1). subString with a
    // length always gives that many characters, padding past the end.
    std::size_t indexOf(const IString& what, std::size_t startPosition = 1) const;
    std::size_t indexOf(char what, std::size_t startPosition = 1) const;
    std::size_t lastIndexOf(char what) const;
    IString subString(std::size_t startPosition) const;
    IString subString(std::size_t startPosition, std::size_t length, char pad = ' ') const;
    bool startsWith(const IString& prefix) const;
    bool endsWith(const IString& suffix) const;

    // Editing in place; each returns *this. insert and overlayWith pad with blanks when
    // they start past the end; the justifications cut to the length (rightJustify keeps
    // the right-hand end).
    IString& strip();
    IString& stripLeading();
    IString& stripTrailing();
    IString& upperCase();
    IString& lowerCase();
    IString& remove(std::size_t startPosition, std::size_t length);
    IString& insert(const IString& what, std::size_t afterPosition);
    IString& overlayWith(const IString& what, std::size_t position = 1);
    IString& change(const IString& from, const IString& to);
    IString& leftJustify(std::size_t length, char pad = ' ');
    IString& rightJustify(std::size_t length, char pad = ' ');

    // Copies.
    static IString upperCase(const IString& text) { return IString(text).upperCase(); }
    static IString lowerCase(const IString& text) { return IString(text).lowerCase(); }
    static IString stripBlanks(const IString& text) { return IString(text).strip(); }

    IString& operator+=(const IString& more) {
        m_text += more.m_text;
        return *this;
    }
    IString& operator+=(const char* more) {
        m_text += more ? more : "";
        return *this;
    }
    IString& operator+=(char more) {
        m_text += more;
        return *this;
    }

    friend IString operator+(const IString& a, const IString& b) {
        return IString(a.m_text + b.m_text);
    }
    friend IString operator+(const IString& a, const char* b) {
        return IString(a.m_text + (b ? b : ""));
    }
    friend IString operator+(const char* a, const IString& b) {
        return IString((a ? a : "") + b.m_text);
    }
    friend bool operator==(const IString& a, const IString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const IString& a, const char* b) { return a.m_text == (b ? b : ""); }
    friend auto operator<=>(const IString& a, const IString& b) { return a.m_text <=> b.m_text; }

  private:
    std::string m_text;
};

std::ostream& operator<<(std::ostream& out, const IString& text);
