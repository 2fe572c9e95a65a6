#pragma once
// A JACK server of a test's own (jackd with the dummy driver under a unique name) and a
// JACK client of the test that listens to or feeds our ports. The tests of the sound,
// audio-device and recording libraries share them.

#include <gtest/gtest.h>
#include <jack/jack.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class JackTestServer {
  public:
    ~JackTestServer() { stop(); }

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

    // Starts the server and waits (at most a minute) until it answers; this process's
    // clients then find it through JACK_DEFAULT_SERVER. JACK allows eight servers on a
    // machine, so the tests run at most four at a time (a lock file each) and try again
    // when a server of someone else's takes the place.
    bool start(unsigned rate = 44100, unsigned period = 256) {
        static std::atomic<int> serial{0};
        m_name = "kestrune-test-" + std::to_string(getpid()) + "-" + std::to_string(serial++);
        m_log = "/tmp/" + m_name + ".log";
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        if (!takeSlot(deadline)) return false;
        setenv("JACK_DEFAULT_SERVER", m_name.c_str(), 1);
        while (std::chrono::steady_clock::now() < deadline) {
            // Servers that start at the same moment trip over JACK's shared table: one
            // starts at a time.
            int startLock =
                ::open("/tmp/kestrune-jack-test-start", O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (startLock >= 0) flock(startLock, LOCK_EX);
            bool answered = spawn(rate, period) && waitForAnswer(deadline);
            if (startLock >= 0) ::close(startLock);
            if (answered) return m_answered = true;
            terminate(SIGTERM);
            removeLeftovers();
            reclaimStaleEntries();
            std::this_thread::sleep_for(std::chrono::milliseconds(200 + 100 * (getpid() % 7)));
        }
        return false;
    }

    // The server goes away at once, as a crashed one does.
    void kill() {
        terminate(SIGKILL);
        m_killed = true;
    }
    void stop() { end(SIGTERM); }

    const std::string& name() const { return m_name; }
    const std::string& log() const { return m_log; }

  private:
    static constexpr int slots = 4;

    bool takeSlot(std::chrono::steady_clock::time_point deadline) {
        while (std::chrono::steady_clock::now() < deadline) {
            for (int slot = 0; slot < slots; ++slot) {
                std::string path = "/tmp/kestrune-jack-test-slot-" + std::to_string(slot);
                int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
                if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
                    m_slot = fd;
                    return true;
                }
                if (fd >= 0) ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }

    // The server ends with the test, even when the test crashes (by SIGTERM, so that it
    // gives back its entry in JACK's table of servers).
    bool spawn(unsigned rate, unsigned period) {
        std::string rateText = std::to_string(rate);
        std::string periodText = std::to_string(period);
        std::vector<std::string> arguments = {"jackd", "--no-realtime", "-n", m_name,
                                              "-t",    "10000",         "-d", "dummy",
                                              "-r",    rateText,        "-p", periodText};
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t parent = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            int log = ::open(m_log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
            int none = ::open("/dev/null", O_RDONLY);
            dup2(none, 0);
            dup2(log, 1);
            dup2(log, 2);
            execvp("jackd", argv.data());
            _exit(127);
        }
        if (m_pid < 0) m_pid = 0;
        return m_pid > 0;
    }

    bool waitForAnswer(std::chrono::steady_clock::time_point deadline) {
        while (std::chrono::steady_clock::now() < deadline) {
            if (answers()) return true;
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = 0;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // The entries that servers of tests which crashed left in JACK's table: a server
    // started under such a name takes its entry over and gives it back when it stops.
    void reclaimStaleEntries() {
        std::FILE* registry = std::fopen("/dev/shm/jack-shm-registry", "rb");
        if (!registry) return;
        std::string bytes;
        char chunk[4096];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, registry)) > 0;)
            bytes.append(chunk, got);
        std::fclose(registry);
        const std::string marker = ":kestrune-test-";
        for (std::size_t at = bytes.find(marker); at != std::string::npos;
             at = bytes.find(marker, at + 1)) {
            std::size_t end = bytes.find(':', at + 1);
            if (end == std::string::npos) break;
            std::string stale = bytes.substr(at + 1, end - at - 1);
            std::string owner = stale.substr(std::string("kestrune-test-").size());
            owner = owner.substr(0, owner.find('-'));
            if (stale == m_name || access(("/proc/" + owner).c_str(), F_OK) == 0)
                continue;  // its test still runs
            JackTestServer reclaim;
            reclaim.m_name = stale;
            reclaim.m_log = "/dev/null";
            reclaim.removeLeftovers();
            if (reclaim.spawn(44100, 256))
                reclaim.waitForAnswer(std::chrono::steady_clock::now() + std::chrono::seconds(5));
            reclaim.terminate(SIGTERM);
            reclaim.removeLeftovers();
            reclaim.m_name.clear();
        }
    }

    // A killed server leaves its socket and semaphores behind.
    void removeLeftovers() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator("/dev/shm", error)) {
            std::string file = entry.path().filename().string();
            if (file.find("_" + m_name + "_") != std::string::npos)
                std::filesystem::remove(entry.path(), error);
        }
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

    // A killed server keeps its entry in JACK's machine-wide table of eight servers; one
    // started under the same name takes the entry over and gives it back when it stops.
    void end(int signal) {
        terminate(signal);
        if (m_killed) {
            m_killed = false;
            removeLeftovers();
            if (spawn(44100, 256))
                waitForAnswer(std::chrono::steady_clock::now() + std::chrono::seconds(10));
            terminate(SIGTERM);
        }
        releaseSlot();
    }

    void terminate(int signal) {
        if (m_pid == 0) return;
        ::kill(m_pid, signal);
        for (int wait = 0; wait < 100; ++wait) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid) {
                m_pid = 0;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ::kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

    void releaseSlot() {
        if (m_name.empty()) return;
        removeLeftovers();
        std::error_code error;
        if (m_answered)
            std::filesystem::remove(m_log, error);  // a server that never answered leaves its log
        if (m_slot >= 0) ::close(m_slot);
        m_slot = -1;
    }

    pid_t m_pid = 0;
    int m_slot = -1;
    bool m_killed = false;
    bool m_answered = false;
    std::string m_name;
    std::string m_log;
};

// Starts the test's own server or skips the test where jackd is missing.
#define KESTRUNE_START_JACK_SERVER(server, ...)                                               \
    do {                                                                                      \
        if (!JackTestServer::jackdInstalled())                                                \
            GTEST_SKIP() << "jackd is not installed: the JACK tests need the jackd2 package"; \
        ASSERT_TRUE((server).start(__VA_ARGS__))                                              \
            << "jackd did not answer; see " << (server).log();                                \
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
