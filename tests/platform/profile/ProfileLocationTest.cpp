#include "platform/profile/ProfileLocation.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/IException.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace {

// Sets or clears the three variables for one test and puts them back afterwards.
class ProfileLocation : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        // A root that does not exist yet, inside a directory of the test's own.
        m_directory = std::make_unique<TemporaryDirectory>("kestrune-location");
        m_root = m_directory->path() / "root";
    }
    void TearDown() override {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        m_directory.reset();
    }
    void set(const char* config, const char* xdg, const char* home) {
        const char* values[] = {config, xdg, home};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(kNames[i], values[i], 1);
            else
                unsetenv(kNames[i]);
        }
    }

    static constexpr const char* kNames[] = {"KESTRUNE_CONFIG_DIR", "XDG_CONFIG_HOME", "HOME"};
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
    std::unique_ptr<TemporaryDirectory> m_directory;
    std::filesystem::path m_root;
};

}  // namespace

// KESTRUNE_CONFIG_DIR comes first, then an absolute XDG_CONFIG_HOME, then the home
// directory; empty or relative values do not count, and the directory is created.
TEST_F(ProfileLocation, DirectoryFollowsTheEnvironment) {
    std::string own = (m_root / "own").string(), xdg = (m_root / "xdg").string(),
                home = (m_root / "home").string();
    struct Case {
        const char* config;
        const char* xdg;
        std::string expected;
    } cases[] = {
        {own.c_str(), xdg.c_str(), own},
        {"", xdg.c_str(), xdg + "/kestrune"},
        {nullptr, xdg.c_str(), xdg + "/kestrune"},
        {nullptr, "relative/dir", home + "/.config/kestrune"},
        {nullptr, "", home + "/.config/kestrune"},
        {nullptr, nullptr, home + "/.config/kestrune"},
    };
    for (const auto& c : cases) {
        set(c.config, c.xdg, home.c_str());
        EXPECT_EQ(kestrune::profile::profileDirectory(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

// A plain name lives in the directory; a name with a slash is a path of its own; both
// come back absolute and canonical.
TEST_F(ProfileLocation, PlainNamesLiveInTheDirectory) {
    std::string own = (m_root / "own").string();
    set(own.c_str(), nullptr, m_root.c_str());
    EXPECT_EQ(kestrune::profile::profilePath("SEQUENCE.INI"), own + "/SEQUENCE.INI");
    EXPECT_EQ(kestrune::profile::profilePath(own + "/./sub/../DRUMS.INI"), own + "/DRUMS.INI");
    EXPECT_THROW(kestrune::profile::profilePath(""), IInvalidParameter);
}

// A directory that cannot be made (a file stands in its way) is a clear IAccessError.
TEST_F(ProfileLocation, UncreatableDirectoryIsAnAccessError) {
    std::filesystem::create_directories(m_root);
    std::string blocked = (m_root / "file").string();
    {
        std::FILE* f = std::fopen(blocked.c_str(), "w");
        std::fclose(f);
    }
    set((blocked + "/kestrune").c_str(), nullptr, m_root.c_str());
    EXPECT_THROW(kestrune::profile::profileDirectory(), IAccessError);
}
