#include "platform/sound/IJackClient.hpp"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/sound/SoundMessages.hpp"

namespace {

constexpr const char* clientBaseName = "kestrune";
constexpr int openRetries = 4;
constexpr std::chrono::milliseconds openRetryPause{100};

// JACK calls these on the thread inside its call; info lines are chatter.
void jackError(const char* text) {
    soundKeepMessage("JACK", text);
}
void jackInfo(const char*) {}

std::string serverName() {
    const char* name = std::getenv("JACK_DEFAULT_SERVER");
    return name && *name ? name : "default";
}

}  // namespace

IJackClient& IJackClient::instance() {
    static IJackClient* client = new IJackClient;
    return *client;
}

bool jackServerAnswers() {
    return IJackClient::instance().open();
}

bool IJackClient::open() {
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_client && !lost()) return true;
    if (lost() && hasParticipants())
        return false;  // the users of the lost client still hold its ports; they must close first
    closeLocked();
    if (!m_reaper.joinable()) m_reaper = std::thread([this] { reapLostClients(); });
    return openLocked();
}

bool IJackClient::openLocked() {
    // Set again at every open: JACK's handlers are process-wide, and a test's probe sets its own.
    jack_set_error_function(jackError);
    jack_set_info_function(jackInfo);
    soundTakeMessages();
    jack_status_t status{};
    jack_client_t* client = jack_client_open(clientBaseName, JackNoStartServer, &status);
    // A server that answers but fails the client (busy setting up its shared memory) gets
    // a few more tries; one that does not answer at all gets none.
    for (int retry = 0; !client && !(status & JackServerFailed) && retry < openRetries; ++retry) {
        std::this_thread::sleep_for(openRetryPause);
        client = jack_client_open(clientBaseName, JackNoStartServer, &status);
    }
    if (!client) {
        std::string text = "JACK server \"" + serverName() + "\" does not answer";
        std::string messages = soundTakeMessages();
        if (!messages.empty()) text += " (" + messages + ")";
        setError(text);
        return false;
    }
    jack_set_process_callback(client, processCallback, this);
    jack_on_info_shutdown(client, shutdownCallback, this);
    jack_set_sample_rate_callback(client, sampleRateCallback, this);
    jack_set_buffer_size_callback(client, bufferSizeCallback, this);
    {
        std::lock_guard<std::mutex> guard(m_errorLock);
        m_serverName = serverName();
    }
    m_sampleRate.store(jack_get_sample_rate(client), std::memory_order_release);
    m_bufferSize.store(jack_get_buffer_size(client), std::memory_order_release);
    m_lost.store(false, std::memory_order_release);
    m_processClient.store(client);
    if (jack_activate(client) != 0) {
        setError("JACK server \"" + serverName() +
                 "\" refuses to run our client: " + soundTakeMessages());
        jack_client_close(client);
        m_processClient.store(nullptr);
        return false;
    }
    m_client = client;
    setError("");
    return true;
}

void IJackClient::reapLostClients() {
    for (;;) {
        {
            std::unique_lock<std::mutex> wait(m_reapLock);
            m_reapWake.wait(wait, [this] { return m_reapPending; });
            m_reapPending = false;
        }
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_client && lost()) {
            waitForCallbacks();
            jack_client_close(m_client);
            soundTakeMessages();
            m_client = nullptr;
            m_processClient.store(nullptr);
        }
    }
}

void IJackClient::close() {
    std::lock_guard<std::mutex> guard(m_lock);
    closeLocked();
}

// A lost client that the reaper has not reached yet is closed here: the reaper then finds
// nothing to do.
void IJackClient::closeLocked() {
    if (m_client) {
        if (!lost())
            jack_deactivate(m_client);
        else
            waitForCallbacks();
        jack_client_close(m_client);
        soundTakeMessages();
        m_client = nullptr;
        m_processClient.store(nullptr);
    }
    m_lost.store(false, std::memory_order_release);
}

// Closing a client cancels its threads wherever they stand, also inside our shutdown
// callback (which wakes the reaper): a thread cancelled there ends the program.
void IJackClient::waitForCallbacks() const {
    while (m_inCallback.load() != 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

bool IJackClient::isOpen() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_client && !lost();
}

std::string IJackClient::errorText() const {
    std::lock_guard<std::mutex> guard(m_errorLock);
    return m_errorText;
}

void IJackClient::setError(const std::string& text) {
    std::lock_guard<std::mutex> guard(m_errorLock);
    m_errorText = text;
}

std::string IJackClient::clientName() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_client ? jack_get_client_name(m_client) : "";
}

float IJackClient::cpuLoad() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_client && !lost() ? jack_cpu_load(m_client) : 0.0f;
}

jack_port_t* IJackClient::registerPort(const std::string& shortName, const char* type,
                                       unsigned long flags) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_client || lost()) {
        if (!m_client) setError("the JACK client is not open");
        return nullptr;
    }
    jack_port_t* port = jack_port_register(m_client, shortName.c_str(), type, flags, 0);
    if (!port) setError("JACK refuses the port \"" + shortName + "\": " + soundTakeMessages());
    return port;
}

void IJackClient::unregisterPort(jack_port_t* port) {
    std::lock_guard<std::mutex> guard(m_lock);
    // The ports of a lost client go with it when it closes.
    if (port && m_client && !lost()) jack_port_unregister(m_client, port);
}

bool IJackClient::connect(const std::string& source, const std::string& destination) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_client || lost()) return false;
    int result = jack_connect(m_client, source.c_str(), destination.c_str());
    soundTakeMessages();
    return result == 0 || result == EEXIST;
}

std::vector<std::string> IJackClient::ports(const char* type, unsigned long flags) const {
    std::lock_guard<std::mutex> guard(m_lock);
    std::vector<std::string> names;
    if (!m_client || lost()) return names;
    if (const char** found = jack_get_ports(m_client, nullptr, type, flags)) {
        for (const char** name = found; *name; ++name) names.emplace_back(*name);
        jack_free(found);
    }
    return names;
}

bool IJackClient::hasParticipants() const {
    for (const auto& slot : m_participants)
        if (slot.load()) return true;
    return false;
}

bool IJackClient::addParticipant(IJackParticipant* participant) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& slot : m_participants) {
        if (!slot.load()) {
            slot.store(participant);
            return true;
        }
    }
    setError("the JACK client has no room for another participant");
    return false;
}

void IJackClient::removeParticipant(IJackParticipant* participant) {
    std::lock_guard<std::mutex> guard(m_lock);
    for (auto& slot : m_participants)
        if (slot.load() == participant) slot.store(nullptr);
    // A callback that began before the store may still hold it: wait for that one to end.
    // (Both sides are sequentially consistent: a callback that begins later sees null.)
    while (m_inCallback.load() != 0) std::this_thread::sleep_for(std::chrono::microseconds(100));
}

void IJackClient::readCycleTimes() {
    IJackCycleTimes& times = m_cycleTimes;
    times.valid = false;
    jack_client_t* client = m_processClient.load();
    if (!client) return;
    jack_nframes_t first = 0;
    jack_time_t start = 0, next = 0;
    float periodUsecs = 0;
    if (jack_get_cycle_times(client, &first, &start, &next, &periodUsecs) != 0 || next <= start)
        return;
    times.firstFrame = first;
    times.startUsecs = start;
    times.nextUsecs = next;
    readClocksTogether(times.jackNowUsecs, times.steadyNowNs);
    times.valid = true;
}

// JACK's clock between two readings of the steady one, the closest pair of a few tries:
// a thread preempted between the two clocks would shift the whole cycle's frames by as
// much. JACK's microseconds are whole, so its true time is half a microsecond later.
void IJackClient::readClocksTogether(std::uint64_t& jackUsecs, std::int64_t& steadyNs) {
    constexpr int tries = 4;
    constexpr std::int64_t closeEnoughNs = 2000;
    const auto steadyNow = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    std::int64_t narrowest = -1;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const std::int64_t before = steadyNow();
        const jack_time_t jack = jack_get_time();
        const std::int64_t after = steadyNow();
        if (narrowest < 0 || after - before < narrowest) {
            narrowest = after - before;
            jackUsecs = jack;
            steadyNs = before + narrowest / 2 - 500;
        }
        if (narrowest <= closeEnoughNs) break;
    }
}

int IJackClient::processCallback(jack_nframes_t frames, void* self) {
    auto* client = static_cast<IJackClient*>(self);
    client->m_inCallback.fetch_add(1);
    client->readCycleTimes();
    for (auto& slot : client->m_participants)
        if (IJackParticipant* participant = slot.load()) participant->process(frames);
    client->m_inCallback.fetch_sub(1);
    return 0;
}

void IJackClient::shutdownCallback(jack_status_t, const char* reason, void* self) {
    auto* client = static_cast<IJackClient*>(self);
    client->m_inCallback.fetch_add(1);
    bool first = false;
    {
        // The reason is in place before anyone sees the loss.
        std::lock_guard<std::mutex> guard(client->m_errorLock);
        if (!client->m_lost.load()) {
            first = true;
            client->m_errorText = "the JACK server \"" + client->m_serverName + "\" went away";
            if (reason && *reason) client->m_errorText += std::string(": ") + reason;
            client->m_lost.store(true, std::memory_order_release);
        }
    }
    if (first) {
        for (auto& slot : client->m_participants)
            if (IJackParticipant* participant = slot.load()) participant->serverLost();
        std::lock_guard<std::mutex> wake(client->m_reapLock);
        client->m_reapPending = true;
        client->m_reapWake.notify_one();
    }
    client->m_inCallback.fetch_sub(1);
}

int IJackClient::sampleRateCallback(jack_nframes_t rate, void* self) {
    static_cast<IJackClient*>(self)->m_sampleRate.store(rate, std::memory_order_release);
    return 0;
}

int IJackClient::bufferSizeCallback(jack_nframes_t frames, void* self) {
    static_cast<IJackClient*>(self)->m_bufferSize.store(frames, std::memory_order_release);
    return 0;
}
