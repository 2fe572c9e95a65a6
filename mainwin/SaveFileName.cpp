/*
 * Works out file names for saving and converting a sequence, so that the extension agrees with the
 * file type. The public functions share one notion of a final extension and compare it ignoring
 * case.
 */
#include "mainwin/SaveFileName.hpp"

#include <cctype>
#include <string>

#include "mainwin/SequenceFileTexts.hpp"

namespace {

// The position of the final extension's "." in name, npos when it has none.
std::size_t finalExtension(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    const std::size_t dot = name.rfind('.');
    // A dot before the last slash belongs to a folder: "my.dir/song" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string::npos;
    if (dot == (slash == std::string::npos ? 0 : slash + 1))
        return std::string::npos;  // ".profile"
    return dot;
}

bool equalsIgnoringCase(const std::string& a, const char* b) {
    const std::string other(b);
    if (a.size() != other.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(other[i])))
            return false;
    return true;
}

bool hasFinalExtension(const std::string& name, const char* extension) {
    const std::size_t dot = finalExtension(name);
    return dot != std::string::npos && equalsIgnoringCase(name.substr(dot), extension);
}

bool isUpperCase(const std::string& text) {
    // Needs at least one letter, so a lone "." does not count as upper case; digits and the dot
    // are ignored.
    bool letters = false;
    for (char c : text) {
        if (std::islower(static_cast<unsigned char>(c))) return false;
        letters = letters || std::isupper(static_cast<unsigned char>(c));
    }
    return letters;
}

}  // namespace

IString withTypeExtension(const IString& name, const IString& tag) {
    const char* extension = tag == kNativeHeaderChunkId ? kNativeExtension : kStandardMidiExtension;
    // Another extension is kept and the right one added behind it, so "song.txt" keeps its ".txt"
    // in the middle.
    if (hasFinalExtension(name.str(), extension)) return name;
    return name + extension;
}

IString convertedFileName(const IString& name, bool toNative) {
    const std::string& text = name.str();
    const char* from = toNative ? kStandardMidiExtension : kNativeExtension;
    const char* to = toNative ? kNativeExtension : kStandardMidiExtension;
    if (!hasFinalExtension(text, from)) return name;
    const std::size_t dot = finalExtension(text);
    std::string extension(to);
    // An extension written in capitals is replaced by one in capitals; mixed or lower case gets
    // the constant as it stands.
    if (isUpperCase(text.substr(dot)))
        for (char& c : extension)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return IString(text.substr(0, dot) + extension);
}

bool asksAudioQuestion(const IString& tag, std::size_t audioEvents) {
    return tag == kMidiHeaderChunkId && audioEvents > 0;
}

IString nativeSaveName(const IString& name) {
    // The conversion swaps a standard MIDI extension for the native one. The outer call then adds
    // the native one only where it is still missing, so it is never doubled.
    return withTypeExtension(convertedFileName(name, true), kNativeHeaderChunkId);
}
