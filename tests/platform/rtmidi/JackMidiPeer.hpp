#pragma once
// A JACK client of the test with a MIDI input that keeps what reaches it with the frame
// it came at, and a MIDI output that plays a note-on each time one is asked for. The
// MIDI tests and the JACK benchmark share it.

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

struct JackMidiPeerEvent {
    jack_nframes_t frame = 0;    // the server's frame time at which the event came
    jack_time_t usecs = 0;       // the time of that frame, by its cycle's own frame-to-time map
    std::uint8_t bytes[3] = {};  // the first ones
    std::size_t size = 0;
    std::size_t offset = 0;  // where all its bytes are kept, when they fit (allBytes)
};

class JackMidiPeer {
  public:
    static constexpr const char* clientName = "ktpeer";

    explicit JackMidiPeer(std::size_t keep = 1 << 16) : m_kept(keep), m_store(1 << 20) {}
    ~JackMidiPeer() { close(); }

    bool open() {
        jack_status_t status{};
        m_client = jack_client_open(clientName, JackNoStartServer, &status);
        if (!m_client) return false;
        m_in = jack_port_register(m_client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        m_out = jack_port_register(m_client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        jack_set_process_callback(m_client, process, this);
        jack_set_xrun_callback(
            m_client,
            [](void* self) {
                static_cast<JackMidiPeer*>(self)->m_xruns.fetch_add(1);
                return 0;
            },
            this);
        return m_in && m_out && jack_activate(m_client) == 0;
    }
    void close() {
        if (m_client) jack_client_close(m_client);
        m_client = nullptr;
    }

    jack_client_t* client() const { return m_client; }
    std::string inName() const { return jack_port_name(m_in); }
    std::string outName() const { return jack_port_name(m_out); }
    jack_nframes_t period() const { return jack_get_buffer_size(m_client); }
    bool connectedTo(const std::string& own, bool input) const {
        return jack_port_connected_to(input ? m_in : m_out, own.c_str()) != 0;
    }

    // The audio ports whose names begin with `prefix` ("client:").
    std::vector<std::string> audioPortsOf(const std::string& prefix) const {
        std::vector<std::string> names;
        if (const char** found = jack_get_ports(m_client, nullptr, JACK_DEFAULT_AUDIO_TYPE, 0)) {
            for (const char** name = found; *name; ++name)
                if (std::string(*name).starts_with(prefix)) names.emplace_back(*name);
            jack_free(found);
        }
        return names;
    }

    // JACK's time at a steady-clock instant, from the closest of a few readings of JACK's
    // clock between two of the steady one (a preemption between them would shift it).
    static jack_time_t usecsAt(std::chrono::steady_clock::time_point instant) {
        using namespace std::chrono;
        nanoseconds narrowest = nanoseconds::max();
        double usecs = 0;
        for (int attempt = 0; attempt < 8 && narrowest > microseconds(2); ++attempt) {
            const auto before = steady_clock::now();
            const jack_time_t jack = jack_get_time();
            const auto after = steady_clock::now();
            if (after - before >= narrowest) continue;
            narrowest = after - before;
            const auto middle = before + narrowest / 2;
            usecs = static_cast<double>(jack) + 0.5 +
                    duration<double, std::micro>(instant - middle).count();
        }
        return static_cast<jack_time_t>(std::llround(usecs));
    }
    // How many frames after `dueUsecs` the event came (negative: before).
    double framesLate(const JackMidiPeerEvent& event, jack_time_t dueUsecs) const {
        const double late = static_cast<double>(static_cast<std::int64_t>(event.usecs - dueUsecs));
        return late * jack_get_sample_rate(m_client) / 1e6;
    }

    // The next cycle plays note-on `key` on the output.
    void play(std::uint8_t key) {
        m_key.store(key);
        m_requested.fetch_add(1);
    }

    // Cycles the server missed, ran late or off its rate: what was played in them may be
    // lost or late through no fault of the player.
    int xruns() const { return m_xruns.load(); }
    int troubles() const { return m_xruns.load() + m_troubledCycles.load(); }

    std::size_t keptCount() const { return m_count.load(std::memory_order_acquire); }
    const JackMidiPeerEvent& kept(std::size_t index) const { return m_kept[index]; }
    // Every byte of a kept event (System Exclusive whole), while the store had room.
    std::vector<std::uint8_t> allBytes(std::size_t index) const {
        const JackMidiPeerEvent& event = m_kept[index];
        if (event.offset + event.size > m_store.size()) return {};
        return {m_store.begin() + static_cast<std::ptrdiff_t>(event.offset),
                m_store.begin() + static_cast<std::ptrdiff_t>(event.offset + event.size)};
    }
    bool waitForEvents(std::size_t count,
                       std::chrono::seconds timeout = std::chrono::seconds(20)) const {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (keptCount() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return keptCount() >= count;
    }

  private:
    static int process(jack_nframes_t frames, void* self) {
        auto* peer = static_cast<JackMidiPeer*>(self);
        jack_nframes_t start = 0;
        jack_time_t startUsecs = 0, nextUsecs = 0;
        float periodUsecs = 0;
        const float nominalUsecs = 1e6f * frames / jack_get_sample_rate(peer->m_client);
        if (jack_get_cycle_times(peer->m_client, &start, &startUsecs, &nextUsecs, &periodUsecs) !=
            0) {
            start = jack_last_frame_time(peer->m_client);
            startUsecs = jack_frames_to_time(peer->m_client, start);
            nextUsecs = startUsecs + static_cast<jack_time_t>(nominalUsecs);
            periodUsecs = -1;  // counts as trouble below
        }
        if (jack_get_time() > startUsecs + static_cast<jack_time_t>(nominalUsecs) ||
            std::abs(periodUsecs - nominalUsecs) > nominalUsecs / 50)
            peer->m_troubledCycles.fetch_add(1);
        void* in = jack_port_get_buffer(peer->m_in, frames);
        std::size_t count = peer->m_count.load(std::memory_order_relaxed);
        for (std::uint32_t i = 0; i < jack_midi_get_event_count(in) && count < peer->m_kept.size();
             ++i) {
            jack_midi_event_t event;
            if (jack_midi_event_get(&event, in, i) != 0) continue;
            JackMidiPeerEvent& kept = peer->m_kept[count++];
            kept.frame = start + event.time;
            const auto cycleUsecs = static_cast<std::int64_t>(nextUsecs - startUsecs);
            kept.usecs =
                startUsecs + static_cast<jack_time_t>(std::max<std::int64_t>(cycleUsecs, 0) *
                                                      event.time / frames);
            kept.size = event.size;
            std::copy(event.buffer, event.buffer + std::min<std::size_t>(event.size, 3),
                      kept.bytes);
            kept.offset = peer->m_stored;
            if (peer->m_stored + event.size <= peer->m_store.size()) {
                std::copy(event.buffer, event.buffer + event.size,
                          peer->m_store.begin() + static_cast<std::ptrdiff_t>(peer->m_stored));
                peer->m_stored += event.size;
            }
        }
        peer->m_count.store(count, std::memory_order_release);

        void* out = jack_port_get_buffer(peer->m_out, frames);
        jack_midi_clear_buffer(out);
        const std::uint64_t requested = peer->m_requested.load();
        if (peer->m_played < requested) {
            const jack_midi_data_t note[3] = {0x90, peer->m_key.load(), 100};
            if (jack_midi_event_write(out, 0, note, 3) == 0) ++peer->m_played;
        }
        return 0;
    }

    jack_client_t* m_client = nullptr;
    jack_port_t* m_in = nullptr;
    jack_port_t* m_out = nullptr;
    std::vector<JackMidiPeerEvent> m_kept;  // written by the callback below m_count only
    std::atomic<std::size_t> m_count{0};    // written by the callback, read by the test
    std::vector<std::uint8_t> m_store;      // the kept events' bytes, likewise below m_count
    std::size_t m_stored = 0;               // the callback's only
    std::atomic<std::uint8_t> m_key{60};    // written by the test, read by the callback
    std::atomic<std::uint64_t> m_requested{0};
    std::uint64_t m_played = 0;            // the callback's only
    std::atomic<int> m_xruns{0};           // written by JACK's xrun callback
    std::atomic<int> m_troubledCycles{0};  // written by the callback, read by the test
};
