#pragma once
// A JACK server of a test's own (jackd with the dummy driver under a name of the test's
// process, one at a time on the machine) and a JACK client of the test that listens to or
// feeds our ports. The tests of the sound, audio-device, MIDI and recording libraries and
// the JACK benchmarks share them.

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/sem.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/sound/JackTestMachine.hpp"

class JackTestServer {
  public:
    ~JackTestServer() {
        stop();
        if (m_output >= 0) ::close(m_output);
    }

    static bool jackdInstalled() {
        const char* path = std::getenv("PATH");
        std::string rest = path ? path : "/usr/bin:/bin";
        for (std::size_t start = 0; start <= rest.size();) {
            std::size_t end = rest.find(':', start);
            if (end == std::string::npos) end = rest.size();
            std::string candidate = rest.substr(start, end - start) + "/jackd";
            if (access(candidate.c_str(), X_OK) == 0) return true;
            start = end + 1;
        }
        return false;
    }

    // Starts the server and waits until it answers; this process's clients then find it
    // through JACK_DEFAULT_SERVER (set here, before the test's clients run). After kill()
    // or stop() it starts again under the same name, which takes over the entry a killed
    // one left in JACK's table. One that does not answer is tried again under a new name
    // after a clean start; failure() then tells what each try printed.
    bool start(unsigned rate = 44100, unsigned period = 256) {
        m_failure.clear();
        if (!m_locked) {
            auto deadline = std::chrono::steady_clock::now() + lockWait;
            if (!jacktest::MachineLock::instance().acquire(deadline)) {
                m_failure = "the JACK test server of another test kept the machine for " +
                            std::to_string(lockWait.count()) + " s";
                return false;
            }
            m_locked = true;
        }
        end(SIGTERM);
        for (int attempt = 1; attempt <= attempts; ++attempt) {
            if (m_name.empty() || attempt > 1) rename();
            useName();
            if (m_dirty) jacktest::removeFilesOf(m_name);  // a killed server's socket, semaphores
            if (spawn(m_name, rate, period) && waitForAnswer(answerWait)) {
                m_dirty = false;  // the running server owns the name's entry now
                return true;
            }
            m_failure +=
                "try " + std::to_string(attempt) + ", server " + m_name + ":\n" + output() + "\n";
            end(SIGTERM);
        }
        return false;
    }

    // The server goes away at once, as a crashed one does.
    void kill() { end(SIGKILL); }

    // Ends the server and gives back what it and any server killed under an earlier name
    // held in the machine.
    void stop() {
        end(SIGTERM);
        if (m_dirty) {
            m_stale.push_back(m_name);
            m_dirty = false;
        }
        for (const std::string& name : m_stale) reclaim(name);
        m_stale.clear();
        if (!m_name.empty()) jacktest::removeFilesOf(m_name);
        if (m_locked) jacktest::MachineLock::instance().release();
        m_locked = false;
    }

    const std::string& name() const { return m_name; }
    const std::string& failure() const { return m_failure; }

    // Gives back what servers of tests that crashed (or of this harness's forerunners) left
    // on the machine: their entries in JACK's table, their files, and JACK's own files once
    // nothing uses them. Tells what it could not give back.
    static std::string tidyMachine() {
        if (!jacktest::MachineLock::instance().acquire(std::chrono::steady_clock::now() + lockWait))
            return "the machine's JACK test lock was not given up";
        // A killed server that no one has reaped yet still counts as running for JACK,
        // which then keeps its entry: a few rounds.
        std::string left;
        for (int round = 0; round < 5; ++round) {
            if (round > 0) std::this_thread::sleep_for(std::chrono::seconds(1));
            std::vector<std::string> names = jacktest::registeredServers();
            for (const std::string& name : jacktest::namesWithFiles()) names.push_back(name);
            std::sort(names.begin(), names.end());
            names.erase(std::unique(names.begin(), names.end()), names.end());
            for (const std::string& name : names)
                if (jacktest::isOurName(name) && !jacktest::jackdRuns(name)) reclaim(name);
            left = leftOver();
            if (left.empty()) break;
        }
        removeOldHarnessFiles();
        if (left.empty()) removeJackFilesNobodyUses();
        jacktest::MachineLock::instance().release();
        return left;
    }

  private:
    static constexpr int attempts = 3;
    static constexpr std::chrono::seconds answerWait{20};
    static constexpr std::chrono::seconds lockWait{240};

    void rename() {
        static std::atomic<int> serial{0};
        if (m_dirty) m_stale.push_back(m_name);
        m_dirty = false;
        m_name = jacktest::namePrefix + std::to_string(getpid()) + "-" + std::to_string(serial++);
    }

    // Only while no JACK client of this process runs: setenv races getenv on other threads.
    void useName() const {
        const char* current = std::getenv("JACK_DEFAULT_SERVER");
        if (!current || m_name != current) setenv("JACK_DEFAULT_SERVER", m_name.c_str(), 1);
    }

    // A server that stays dead leaves its entry in JACK's machine-wide table of eight
    // servers; one started under the same name takes the entry over and gives it back when
    // it stops.
    static void reclaim(const std::string& name) {
        JackTestServer server;
        server.m_name = name;
        jacktest::removeFilesOf(name);
        if (server.spawn(name, 44100, 256)) server.waitForAnswer(std::chrono::seconds(10));
        server.end(SIGTERM);
        server.m_dirty = false;  // what is still left is for the tidy-up to report
    }

    // The server's output goes to a file in memory (nothing to leave behind). It ends with
    // the test, even when the test crashes (by SIGTERM, so that it gives back its entry).
    // The forking thread must outlive the server: the death signal follows that thread.
    bool spawn(const std::string& name, unsigned rate, unsigned period) {
        std::string rateText = std::to_string(rate);
        std::string periodText = std::to_string(period);
        std::vector<std::string> arguments = {"jackd", "--no-realtime", "-n", name,
                                              "-t",    "10000",         "-d", "dummy",
                                              "-r",    rateText,        "-p", periodText};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (m_output < 0) m_output = memfd_create("jackd-output", MFD_CLOEXEC);
        if (m_output >= 0) {
            ftruncate(m_output, 0);
            lseek(m_output, 0, SEEK_SET);
        }
        int none = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        int output = m_output >= 0 ? m_output : none;
        pid_t parent = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            dup2(none, 0);
            dup2(output, 1);
            dup2(output, 2);
            execvp("jackd", argv.data());
            _exit(127);
        }
        if (none >= 0) ::close(none);
        if (m_pid < 0) m_pid = 0;
        return m_pid > 0;
    }

    std::string output() const {
        if (m_output < 0) return "(no output kept)";
        std::string text;
        char chunk[4096];
        for (ssize_t got; (got = pread(m_output, chunk, sizeof chunk, text.size())) > 0;)
            text.append(chunk, static_cast<std::size_t>(got));
        constexpr std::size_t tail = 6000;
        if (text.size() > tail) text = "..." + text.substr(text.size() - tail);
        return text.empty() ? "(it printed nothing)" : text;
    }

    bool waitForAnswer(std::chrono::seconds wait) {
        auto deadline = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < deadline) {
            if (answers()) return true;
            if (reaped(WNOHANG)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    bool answers() const {
        jack_set_error_function([](const char*) {});  // the probe's failures are expected
        jack_status_t status{};
        jack_client_t* probe = jack_client_open(
            "kestrune-test-probe", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
            &status, m_name.c_str());
        if (!probe) return false;
        jack_client_close(probe);
        return true;
    }

    // Whether the server has ended; one that did not exit by itself (killed, or dead by a
    // signal it did not handle) left its entry in JACK's table.
    bool reaped(int options) {
        int status = 0;
        if (m_pid == 0 || waitpid(m_pid, &status, options) != m_pid) return m_pid == 0;
        if (!WIFEXITED(status)) m_dirty = true;
        m_pid = 0;
        return true;
    }

    void end(int signal) {
        if (m_pid == 0) return;
        ::kill(m_pid, signal);
        for (int wait = 0; wait < 100; ++wait) {
            if (reaped(WNOHANG)) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(m_pid, SIGKILL);
        reaped(0);
    }

    static std::string leftOver() {
        std::string left;
        for (const std::string& name : jacktest::registeredServers())
            if (jacktest::isOurName(name) && !jacktest::jackdRuns(name))
                left += "JACK's table still holds " + name + "\n";
        for (const std::string& name : jacktest::namesWithFiles())
            if (!jacktest::jackdRuns(name)) left += "files of " + name + " are still in /dev/shm\n";
        return left;
    }

    // Lock files and logs of the harness this one replaced.
    static void removeOldHarnessFiles() {
        std::error_code error;
        std::vector<std::filesystem::path> doomed;
        for (const auto& entry : std::filesystem::directory_iterator("/tmp", error)) {
            const std::string file = entry.path().filename().string();
            bool log =
                file.rfind(jacktest::namePrefix, 0) == 0 && entry.path().extension() == ".log";
            if (log || file.rfind("kestrune-jack-test-", 0) == 0) doomed.push_back(entry.path());
        }
        for (const auto& path : doomed) std::filesystem::remove(path, error);
    }

    // JACK's table, its lock and its metadata store, which the first server or client on
    // the machine made: gone once no process uses them and no server is in the table.
    static void removeJackFilesNobodyUses() {
        if (!jacktest::registeredServers().empty() || jacktest::jackdRuns() ||
            jacktest::mappedByAnyone("/dev/shm/jack"))
            return;
        std::error_code error;
        std::filesystem::remove(jacktest::registry, error);
        std::filesystem::remove_all(jacktest::shm / ("jack_db-" + std::to_string(getuid())), error);
        constexpr key_t registryLockKey = 0x282929;
        int lock = semget(registryLockKey, 0, 0);
        if (lock >= 0) semctl(lock, 0, IPC_RMID);
    }

    pid_t m_pid = 0;
    bool m_dirty = false;  // the name's entry is left in JACK's table
    bool m_locked = false;
    int m_output = -1;                 // the server's output, in memory
    std::vector<std::string> m_stale;  // earlier names whose entries are left
    std::string m_name;
    std::string m_failure;
};

// Starts the test's own server or skips the test where jackd is missing.
#define KESTRUNE_START_JACK_SERVER(server, ...)                                               \
    do {                                                                                      \
        if (!JackTestServer::jackdInstalled())                                                \
            GTEST_SKIP() << "jackd is not installed: the JACK tests need the jackd2 package"; \
        ASSERT_TRUE((server).start(__VA_ARGS__)) << "the JACK test server did not answer:\n"  \
                                                 << (server).failure();                       \
    } while (0)

// A client of the test with one audio port: an input keeps the first samples that reach
// it, an output plays a ramp whose sample n is (n mod 32768) / 32768.
class JackTestPeer {
  public:
    explicit JackTestPeer(std::size_t keep = 1 << 18) : m_kept(keep) {}
    ~JackTestPeer() { close(); }

    // A server that answers may still fail a client while another server starts: a few
    // tries, as the program's client makes.
    bool open(bool input) {
        jack_status_t status{};
        for (int attempt = 0; attempt < 5 && !m_client; ++attempt) {
            if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            m_client = jack_client_open("kestrune-test-peer", JackNoStartServer, &status);
        }
        if (!m_client) return false;
        m_input = input;
        m_port = jack_port_register(m_client, input ? "in" : "out", JACK_DEFAULT_AUDIO_TYPE,
                                    input ? JackPortIsInput : JackPortIsOutput, 0);
        jack_set_process_callback(m_client, process, this);
        jack_set_xrun_callback(m_client, xrun, this);
        return m_port && jack_activate(m_client) == 0;
    }
    void close() {
        if (m_client) jack_client_close(m_client);
        m_client = nullptr;
    }
    std::string portName() const { return jack_port_name(m_port); }
    bool connect(const std::string& source, const std::string& destination) {
        return jack_connect(m_client, source.c_str(), destination.c_str()) == 0;
    }
    bool portExists(const std::string& name) const {
        return jack_port_by_name(m_client, name.c_str()) != nullptr;
    }

    // The input's samples so far (the callback stops writing once count is read).
    std::size_t keptCount() const { return m_count.load(std::memory_order_acquire); }
    const std::vector<float>& kept() const { return m_kept; }
    std::uint64_t cycles() const { return m_cycles.load(std::memory_order_acquire); }
    // Cycles the server reported late: on a loaded machine a late cycle may repeat or drop
    // a block between clients.
    int xruns() const { return m_xruns.load(); }

    // Waits up to the timeout until the input kept at least count samples.
    bool waitForSamples(std::size_t count,
                        std::chrono::seconds timeout = std::chrono::seconds(20)) const {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (keptCount() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return keptCount() >= count;
    }

  private:
    // The port buffers are shared with the other client through the server, which orders
    // the two clients' cycles by means ThreadSanitizer cannot see; these stay unobserved.
    __attribute__((no_sanitize("thread"), noinline)) static void copyFromPort(const float* port,
                                                                              float* into,
                                                                              std::size_t count) {
        const volatile float* from = port;
        for (std::size_t i = 0; i < count; ++i) into[i] = from[i];
    }
    __attribute__((no_sanitize("thread"), noinline)) static void playRamp(float* port,
                                                                          std::size_t count,
                                                                          std::uint64_t& played) {
        volatile float* to = port;
        for (std::size_t i = 0; i < count; ++i)
            to[i] = static_cast<float>(played++ % 32768) / 32768.0f;
    }

    static int xrun(void* self) {
        static_cast<JackTestPeer*>(self)->m_xruns.fetch_add(1);
        return 0;
    }

    static int process(jack_nframes_t frames, void* self) {
        auto* peer = static_cast<JackTestPeer*>(self);
        auto* buffer = static_cast<float*>(jack_port_get_buffer(peer->m_port, frames));
        if (peer->m_input) {
            std::size_t count = peer->m_count.load(std::memory_order_relaxed);
            std::size_t take = std::min<std::size_t>(frames, peer->m_kept.size() - count);
            copyFromPort(buffer, peer->m_kept.data() + count, take);
            peer->m_count.store(count + take, std::memory_order_release);
        } else {
            playRamp(buffer, frames, peer->m_played);
        }
        peer->m_cycles.fetch_add(1, std::memory_order_release);
        return 0;
    }

    jack_client_t* m_client = nullptr;
    jack_port_t* m_port = nullptr;
    bool m_input = true;
    std::vector<float> m_kept;               // written by the callback below m_count only
    std::atomic<std::size_t> m_count{0};     // written by the callback, read by the test
    std::uint64_t m_played = 0;              // the callback's only
    std::atomic<std::uint64_t> m_cycles{0};  // written by the callback, read by the test
    std::atomic<int> m_xruns{0};             // written by JACK's thread, read by the test
};
