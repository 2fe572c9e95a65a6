#pragma once
// What the JACK test servers share with everything else on the machine: a lock that lets
// one of them run at a time, JACK's machine-wide table of servers in /dev/shm, and the
// sockets and semaphores a server under a given name leaves there when it is killed.

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace jacktest {

// Every test server's name starts so; the rest is the test's process id and a count.
inline const std::string namePrefix = "kestrune-test-";

inline bool isOurName(const std::string& name) {
    if (name.rfind(namePrefix, 0) != 0 || name.size() == namePrefix.size()) return false;
    for (std::size_t i = namePrefix.size(); i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])) && name[i] != '-') return false;
    return true;
}

// One JACK test server at a time on the machine, across test programs and ctest runs:
// JACK's shared table trips over servers that start side by side. The holder has bound a
// socket of an abstract name, which the kernel frees when the holder ends, even by a
// crash, and which leaves nothing in the file system. Counted: the objects of one
// process share one hold.
class MachineLock {
  public:
    static MachineLock& instance() {
        static MachineLock* lock = new MachineLock;  // never destroyed: servers end at exit
        return *lock;
    }

    bool acquire(std::chrono::steady_clock::time_point deadline) {
        std::lock_guard<std::mutex> guard(m_mutex);
        while (m_holders == 0) {
            m_socket = bound();
            if (m_socket >= 0) break;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ++m_holders;
        return true;
    }
    void release() {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_holders > 0 && --m_holders == 0) {
            ::close(m_socket);
            m_socket = -1;
        }
    }

  private:
    static int bound() {
        // Not inherited: a jackd that outlived its test must not hold the lock.
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        static const char name[] = "kestrune-jack-test-servers";
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path + 1, name, sizeof name - 1);  // sun_path[0] = 0: abstract
        auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + sizeof name);
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0) return fd;
        ::close(fd);
        return -1;
    }

    std::mutex m_mutex;
    int m_holders = 0;  // guarded by m_mutex
    int m_socket = -1;  // guarded by m_mutex
};

inline const std::filesystem::path shm = "/dev/shm";
inline const std::filesystem::path registry = "/dev/shm/jack-shm-registry";

// What can be read of the file; a process's file in /proc may vanish while it is read.
inline std::string fileText(const std::filesystem::path& path) {
    std::string text;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char chunk[4096];
    for (ssize_t got; (got = ::read(fd, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(got));
    ::close(fd);
    return text;
}

// The servers in JACK's table, each entry "jack-<uid>:<name>:".
inline std::vector<std::string> registeredServers() {
    std::vector<std::string> names;
    const std::string bytes = fileText(registry);
    const std::string marker = "jack-" + std::to_string(getuid()) + ":";
    for (std::size_t at = bytes.find(marker); at != std::string::npos;
         at = bytes.find(marker, at + 1)) {
        if (at > 0 && bytes[at - 1] != '\0') continue;
        std::size_t begin = at + marker.size();
        std::size_t end = bytes.find(':', begin);
        if (end != std::string::npos && end > begin && end - begin < 64 &&
            bytes.find('\0', begin) > end)
            names.push_back(bytes.substr(begin, end - begin));
    }
    return names;
}

// Test server names that files in /dev/shm belong to ("jack_<name>_0_0",
// "jack_sem.<uid>_<name>_<client>").
inline std::vector<std::string> namesWithFiles() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(shm, error)) {
        const std::string file = entry.path().filename().string();
        std::size_t begin = file.find("_" + namePrefix);
        if (begin == std::string::npos) continue;
        std::size_t end = file.find('_', begin + 1);
        std::string name = file.substr(begin + 1, end - begin - 1);
        if (isOurName(name)) names.push_back(name);
    }
    return names;
}

inline void removeFilesOf(const std::string& name) {
    std::error_code error;
    std::vector<std::filesystem::path> doomed;
    for (const auto& entry : std::filesystem::directory_iterator(shm, error)) {
        const std::string file = entry.path().filename().string();
        if (file.find("_" + name + "_") != std::string::npos) doomed.push_back(entry.path());
    }
    for (const auto& path : doomed) std::filesystem::remove(path, error);
}

// Whether any process runs jackd under this name (or, with an empty name, at all).
inline bool jackdRuns(const std::string& name = "") {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::string command = fileText(entry.path() / "cmdline");
        std::vector<std::string> words;
        for (std::size_t at = 0; at < command.size();) {
            std::size_t end = command.find('\0', at);
            if (end == std::string::npos) end = command.size();
            words.push_back(command.substr(at, end - at));
            at = end + 1;
        }
        if (words.empty() || std::filesystem::path(words[0]).filename() != "jackd") continue;
        if (name.empty()) return true;
        for (std::size_t i = 1; i + 1 < words.size(); ++i)
            if ((words[i] == "-n" || words[i] == "--name") && words[i + 1] == name) return true;
    }
    return false;
}

// Whether a process has a file of this prefix in /dev/shm mapped (JACK's table, its
// metadata store).
inline bool mappedByAnyone(const std::string& prefix) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        if (fileText(entry.path() / "maps").find(prefix) != std::string::npos) return true;
    }
    return false;
}

}  // namespace jacktest
