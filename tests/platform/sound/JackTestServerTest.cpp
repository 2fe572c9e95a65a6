#include "tests/platform/sound/JackTestServer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

bool registered(const std::string& name) {
    std::vector<std::string> names = jacktest::registeredServers();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool hasFiles(const std::string& name) {
    std::vector<std::string> names = jacktest::namesWithFiles();
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// A server killed and started again keeps its name, so the new one takes over the entry
// the killed one left in JACK's table; once stopped, neither the entry nor a file of it
// is left, also when the test ends with the server killed.
TEST(JackTestServerTest, KilledServersLeaveNothingBehind) {
    std::string name;
    {
        JackTestServer server;
        KESTRUNE_START_JACK_SERVER(server);
        name = server.name();
        EXPECT_TRUE(registered(name));
        server.kill();
        EXPECT_TRUE(registered(name)) << "a killed server gives nothing back";
        KESTRUNE_START_JACK_SERVER(server);
        EXPECT_EQ(server.name(), name);
        server.kill();
    }
    EXPECT_FALSE(registered(name));
    EXPECT_FALSE(hasFiles(name));
    EXPECT_FALSE(jacktest::jackdRuns(name));
}

// A jackd that cannot start is tried again under new names, and the failure tells what
// each try printed.
TEST(JackTestServerTest, ServerThatDoesNotAnswerIsRetriedAndItsOutputShown) {
    if (!JackTestServer::jackdInstalled()) GTEST_SKIP() << "jackd is not installed";
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("kestrune-fake-jackd-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream script(dir / "jackd");
        script << "#!/bin/sh\necho \"no driver here for $3\"\nexit 1\n";
    }
    std::filesystem::permissions(dir / "jackd", std::filesystem::perms::owner_all);
    std::string path = std::getenv("PATH");
    setenv("PATH", (dir.string() + ":" + path).c_str(), 1);
    JackTestServer server;
    bool started = server.start();
    setenv("PATH", path.c_str(), 1);
    std::filesystem::remove_all(dir);

    EXPECT_FALSE(started);
    const std::string& failure = server.failure();
    EXPECT_NE(failure.find("try 3"), std::string::npos) << failure;
    std::size_t printed = 0;
    for (std::size_t at = failure.find("no driver here for " + jacktest::namePrefix);
         at != std::string::npos; at = failure.find("no driver here", at + 1))
        ++printed;
    EXPECT_EQ(printed, 3u) << failure;
    EXPECT_EQ(failure.find("try 4"), std::string::npos) << failure;
}

// Run by ctest before and after the JACK tests, not among them: gives back what servers
// of tests that crashed left on the machine, and names what it could not give back.
TEST(JackTestMachine, NothingOfEarlierTestServersIsLeft) {
    if (!JackTestServer::jackdInstalled()) GTEST_SKIP() << "jackd is not installed";
    EXPECT_EQ(JackTestServer::tidyMachine(), "");
}
