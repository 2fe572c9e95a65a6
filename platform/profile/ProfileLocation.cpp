/*
 * Turns a profile's name into one absolute path. A bare name goes through the choice of directory,
 * which is created on the way; a name with a slash skips that. The result is then made canonical,
 * so that different spellings of an existing place give the same string.
 */
#include "platform/profile/ProfileLocation.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/base/IException.hpp"

namespace kestrune::profile {

namespace {

// An unset variable and an empty one look alike to the callers, which then move on to their next
// choice.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string homeDirectory() {
    std::string home = environment("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    throw IAccessError("No home directory is known for the profiles; set KESTRUNE_CONFIG_DIR.");
}

std::filesystem::path chosenDirectory() {
    if (std::string dir = environment("KESTRUNE_CONFIG_DIR"); !dir.empty()) return dir;
    // A relative XDG_CONFIG_HOME is to be ignored, as the base-directory rules say.
    if (std::string xdg = environment("XDG_CONFIG_HOME"); !xdg.empty() && xdg[0] == '/')
        return std::filesystem::path(xdg) / "kestrune";
    return std::filesystem::path(homeDirectory()) / ".config" / "kestrune";
}

}  // namespace

std::string profileDirectory() {
    std::filesystem::path dir = chosenDirectory();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error || !std::filesystem::is_directory(dir))
        throw IAccessError("The profile directory " + dir.string() + " cannot be created" +
                           (error ? ": " + error.message() : std::string()) + ".");
    return dir.string();
}

std::string profilePath(const std::string& name) {
    if (name.empty()) throw IInvalidParameter("A profile needs a file name.");
    std::filesystem::path path = name.find('/') == std::string::npos
                                     ? std::filesystem::path(profileDirectory()) / name
                                     : std::filesystem::path(name);
    std::error_code error;
    // weakly_canonical resolves links in the part of the path that exists and tidies the rest, so
    // a profile not yet written has a path too. For example, /tmp/x/../a.ini becomes /tmp/a.ini
    // when /tmp/x is a plain directory and /tmp is no link.
    std::filesystem::path canonical =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path), error);
    if (error)
        throw IAccessError("The profile " + path.string() + " cannot be found: " + error.message() +
                           ".");
    return canonical.string();
}

}  // namespace kestrune::profile
