/*
 * Turns the typed hexadecimal text of one message into bytes and appends a manufacturer's
 * identifier to such text. The words are checked in order, and the first failure returns its text
 * and no bytes.
 */
#include "views/SysExEditorModel.hpp"

#include <cctype>
#include <sstream>
#include <vector>

#include "views/SysExEditorTexts.hpp"

namespace {

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

SysExValidation refused(const char* problem) {
    SysExValidation result;
    result.problem = problem;
    return result;
}

}  // namespace

SysExValidation validateSysExText(const std::string& text) {
    const std::vector<std::string> words = wordsOf(text);
    SysExValidation result;
    result.ok = true;
    // A text without words is accepted, with no bytes.
    if (words.empty()) return result;
    if (words.front() != "F0") return refused(kMustStartWithF0);
    if (words.back() != "F7") return refused(kMustEndWithF7);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.size() > 2) return refused(kTwoCharsOnly);
        // F0 01 F7 F0 02 F7 passes the inner F7 at index 2 and is refused here at index 3.
        if (i > 0 && words[i - 1] == "F7") return refused(kOneMessageOnly);
        // stoi would throw on a word that starts with no hex digit, so the characters are tested
        // first.
        for (char c : word)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return refused(kMustBeHex);
        const auto byte = static_cast<std::uint8_t>(std::stoi(word, nullptr, 16));
        const bool inner = i > 0 && i + 1 < words.size();
        // An inner "F7" is left to the one-message check on the word after it.
        if (inner && (byte & 0x80u) && word != "F7") return refused(kDataBytesRange);
        result.bytes.push_back(byte);
    }
    return result;
}

std::string withCompanyId(const std::string& bytesText, int companyRow) {
    if (companyRow < 0 || companyRow >= kCompanyRows) return bytesText;
    const std::string row = kCompanyRowsText[std::size_t(companyRow)];
    // Row 0 turns "F0 " into "F0 01 "; the closing blank keeps whatever is added next a separate
    // word.
    return bytesText + row.substr(kCompanyIdColumn, 2) + " ";
}
