/*
 * Picks the file to open from a dropped list of URIs. Each URI is first reduced to a local path,
 * and the path is then checked by its type or extension; the first one to pass both wins. An empty
 * string means "no file" throughout, so a URI that can't be used is skipped and the search goes
 * on.
 */
#include "mainwin/DroppedFiles.hpp"

#include <cctype>

#include "mainwin/SaveFileName.hpp"
#include "mainwin/SequenceFileTexts.hpp"

namespace {

constexpr char kFileScheme[] = "file:";
constexpr char kLocalHost[] = "localhost";

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const int lower = std::tolower(static_cast<unsigned char>(c));
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// Returns false on a bad escape; the output may then hold part of the text and must not be used.
bool percentDecode(const std::string& text, std::string& decoded) {
    decoded.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both hex digits must be there: "a%4" fails, while "a%41" gives "aA".
        if (i + 2 >= text.size()) return false;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return false;
        const char c = static_cast<char>(high * 16 + low);
        if (c == '\0') return false;
        decoded += c;
        i += 2;
    }
    return true;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithIgnoringCase(const std::string& text, const char* prefix) {
    std::size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

}  // namespace

std::string localPathOfUri(const std::string& uri) {
    std::string text = uri;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
    if (!startsWithIgnoringCase(text, kFileScheme)) return std::string();
    std::string rest = text.substr(sizeof(kFileScheme) - 1);
    if (rest.rfind("//", 0) == 0) {
        // In "//localhost/tmp/a.mid" the slash is found at 11, the host is the 9 characters before
        // it and "/tmp/a.mid" remains. With "///tmp/a.mid" the host is empty.
        const std::size_t slash = rest.find('/', 2);
        if (slash == std::string::npos) return std::string();
        const std::string host = rest.substr(2, slash - 2);
        if (!host.empty() && host != kLocalHost) return std::string();
        rest = rest.substr(slash);
    }
    if (rest.empty() || rest[0] != '/') return std::string();
    // Query and fragment are no part of a file's path.
    const std::size_t end = rest.find_first_of("?#");
    if (end != std::string::npos) rest = rest.substr(0, end);
    std::string path;
    // Decoding comes after the cut at "?" and "#", so an escaped "%23" survives as a "#" in the
    // file name.
    if (!percentDecode(rest, path)) return std::string();
    return path;
}

bool acceptsDroppedFile(const std::string& path, const std::string& mimeType) {
    if (mimeType == "audio/midi" || mimeType == "audio/x-midi") return true;
    const IString name(path);
    // A name counts as having the extension when asking for it leaves the name unchanged.
    return withTypeExtension(name, kMidiHeaderChunkId) == name ||
           withTypeExtension(name, kNativeHeaderChunkId) == name;
}

std::string fileToOpenFromDrop(const std::vector<std::string>& uris, const std::string& mimeType) {
    for (const std::string& uri : uris) {
        if (!uri.empty() && uri[0] == '#') continue;  // a comment line of a URI list
        const std::string path = localPathOfUri(uri);
        if (!path.empty() && acceptsDroppedFile(path, mimeType)) return path;
    }
    return std::string();
}
