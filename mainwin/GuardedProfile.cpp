/*
 * Opens the profile and, when its content proves damaged, renames the file to a free name beside
 * it and opens the profile a second time.
 */
#include "mainwin/GuardedProfile.hpp"

#include <filesystem>
#include <system_error>

#include "platform/profile/IProfile.hpp"
#include "platform/profile/ProfileLocation.hpp"

namespace {

std::filesystem::path freeNameBeside(const std::filesystem::path& file) {
    std::filesystem::path kept = file.string() + ".damaged";
    // With .damaged and .damaged-2 taken, n reaches 3 and .damaged-3 is returned, so a file kept
    // earlier is not overwritten.
    for (int n = 2; std::filesystem::exists(kept); ++n)
        kept = file.string() + ".damaged-" + std::to_string(n);
    return kept;
}

}  // namespace

std::unique_ptr<IProfile> openGuardedProfile(const IString& name, IString& problem) {
    problem = "";
    try {
        return std::make_unique<IProfile>(name);
    } catch (const IProfileDamaged& damaged) {
        std::filesystem::path file = kestrune::profile::profilePath(name.str());
        std::filesystem::path kept = freeNameBeside(file);
        std::error_code error;
        // The error_code form does not throw on a failed rename, so the failure can be reported
        // together with the damage.
        std::filesystem::rename(file, kept, error);
        if (error)
            throw IAccessError(std::string(damaged.text()) +
                               "\nIt could not be moved aside: " + error.message());
        problem = IString(damaged.text()) + "\nThe damaged file was kept as " + kept.string() +
                  "; the program starts with its first-run settings.";
        return std::make_unique<IProfile>(name);
    }
}
