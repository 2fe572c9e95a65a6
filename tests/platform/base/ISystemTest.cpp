/*
 * Checks ISystem's helpers against the real system: the local clock, a temporary directory, and
 * standard error redirected into a pipe.
 */
#include "platform/base/ISystem.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "tests/support/TemporaryDirectory.hpp"

// Seconds since midnight agree with the local clock.
TEST(ISystem, SecondsSinceMidnightFollowsTheLocalClock) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    long expected = local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec;
    long got = static_cast<long>(ISystem::secondsSinceMidnight());
    EXPECT_LE(got, 86400);
    // Adding a day before the modulo allows for midnight passing between the two readings:
    // expected 86399 and got 1 give (1 - 86399 + 86400) % 86400 = 2.
    long difference = (got - expected + 86400) % 86400;
    EXPECT_LE(difference, 5);
}

// deleteFile removes a file, reports a missing one, and never removes a directory.
TEST(ISystem, DeleteFileRemovesOnlyFiles) {
    TemporaryDirectory temporary("kestrune-isystem");
    const std::filesystem::path dir = temporary.path();
    std::filesystem::create_directories(dir / "sub");
    auto file = dir / "midi3.tmp";
    // The unnamed stream closes at the end of this statement, so the byte is written before the
    // deletion.
    std::ofstream(file) << "x";
    EXPECT_TRUE(ISystem::deleteFile(file.string()));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_FALSE(ISystem::deleteFile(file.string()));
    EXPECT_FALSE(ISystem::deleteFile((dir / "sub").string()));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "sub"));
    EXPECT_FALSE(ISystem::deleteFile(""));
}

// Without a terminal on standard error a beep writes nothing.
TEST(ISystem, BeepIsSilentWithoutATerminal) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    int savedError = dup(STDERR_FILENO);
    dup2(pipeEnds[1], STDERR_FILENO);
    ISystem::beep(650, 150);
    dup2(savedError, STDERR_FILENO);
    close(savedError);
    // The dup2 above closed the pipe's other write end; with this one closed too, read returns 0
    // on an empty pipe instead of blocking.
    close(pipeEnds[1]);
    char byte;
    EXPECT_EQ(read(pipeEnds[0], &byte, 1), 0);
    close(pipeEnds[0]);
}
