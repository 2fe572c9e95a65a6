/*
 * Turns the name of a shipped sound file into a path by trying two folders in order, first for the
 * exact name and then ignoring case.
 */
#include "mainwin/ProgramResourceFiles.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path executableDirectory() {
    // The error code form reports a failed link read as an empty path instead of throwing.
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    // Sizes are compared first because std::equal takes its length from a alone. The casts keep
    // characters above 127 from reaching tolower as negative values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower((unsigned char)x) == std::tolower((unsigned char)y);
           });
}

// The file of that name in the folder; a plain name may differ in case ("metnome.wav"
// finds METNOME.WAV), as on the desktop the program came from.
std::filesystem::path foundIn(const std::filesystem::path& folder,
                              const std::filesystem::path& given) {
    const std::filesystem::path exact = folder / given;
    if (std::filesystem::is_regular_file(exact)) return exact;
    std::error_code error;
    // Only a plain name gets the search that ignores case; one with a folder part has to match
    // exactly.
    if (given.has_parent_path() || !std::filesystem::is_directory(folder, error)) return {};
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_regular_file() &&
            sameIgnoringCase(entry.path().filename().string(), given.string()))
            return entry.path();
    return {};
}

}  // namespace

IString programResourceFile(const IString& name) {
    std::filesystem::path given(name.str());
    if (given.is_absolute() || name.isEmpty()) return name;
    const std::filesystem::path beside = executableDirectory() / "resources" / "sounds";
    const std::filesystem::path folders[] = {
        beside, std::filesystem::path(KESTRUNE_RESOURCE_DIR) / "sounds"};
    // A file beside the executable wins over one in the source tree.
    for (const auto& folder : folders) {
        std::filesystem::path found = foundIn(folder, given);
        if (!found.empty()) return found.string();
    }
    return (beside / given).string();
}
