/*
 * Spawns the built program as a child process, polls until both settings files exist, checks that
 * it stays alive, then ends it with SIGTERM and reads one file back.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/platform/profile/ProfileTestDirectory.hpp"

extern char** environ;

namespace {
class ProgramSmoke : public ProfileTestDirectory {};
}  // namespace

// The program itself starts offscreen on a fresh configuration and writes its settings;
// it is still running when they appear.
TEST_F(ProgramSmoke, StartsAndWritesItsSettings) {
    std::string program = KESTRUNE_BINARY_DIR "/kestrune";
    ASSERT_TRUE(std::filesystem::exists(program)) << program;
    // Must precede the spawn: the child gets a copy of environ as it stands at that call.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("KESTRUNE_MIDI", "virtual", 1);
    setenv("KESTRUNE_AUDIO", "null", 1);
    char* argv[] = {program.data(), nullptr};
    pid_t pid = 0;
    auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ), 0);
    bool written = false;
    while (std::chrono::steady_clock::now() - started < std::chrono::seconds(60)) {
        if (std::filesystem::exists(pathOf("SEQUENCE.INI")) &&
            std::filesystem::exists(pathOf("PATCHES.INI"))) {
            written = true;
            break;
        }
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the child runs and its pid once it has exited, which
        // ends the wait early.
        if (waitpid(pid, &status, WNOHANG) == pid) FAIL() << "the program ended: " << status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // EXPECT rather than ASSERT, so a timeout still reaches the kill and wait below.
    EXPECT_TRUE(written);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the program ended on its own";
    kill(pid, SIGTERM);
    // Blocks until the child is gone and reaped, so the file is read after its last write.
    waitpid(pid, &status, 0);
    setenv("KESTRUNE_AUDIO", "offline", 1);
    EXPECT_NE(fileText("SEQUENCE.INI").find("[Colors]"), std::string::npos);
}
