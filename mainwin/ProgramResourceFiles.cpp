#include "mainwin/ProgramResourceFiles.hpp"

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path executableDirectory() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

IString programResourceFile(const IString& name) {
    std::filesystem::path given(name.str());
    if (given.is_absolute() || name.isEmpty()) return name;
    std::filesystem::path beside = executableDirectory() / "resources" / "sounds" / given;
    const std::filesystem::path candidates[] = {
        beside, std::filesystem::path(KESTRUNE_RESOURCE_DIR) / "sounds" / given};
    for (const auto& candidate : candidates)
        if (std::filesystem::is_regular_file(candidate)) return candidate.string();
    return beside.string();
}
