#pragma once
// The backend on the ALSA sequencer. Every port of another client that can be subscribed
// is a device port ("MPU " and "client:port"); enabling one makes a port of ours under
// the same name, subscribed to it in the enabled directions. Sends leave at once (the
// router's scheduler holds timed ones until their time); input arrives on a thread of the
// backend that polls the sequencer and a stop descriptor. ALSA's own complaints go to
// the error text, never to stderr.

#include "platform/rtmidi/RtMidiBackend.hpp"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct _snd_seq;
struct snd_midi_event;
struct snd_seq_event;

class RtMidiAlsaBackend : public RtMidiBackend {
  public:
    explicit RtMidiAlsaBackend(std::string sequencer = "default");
    ~RtMidiAlsaBackend() override;

    const char* name() const override { return "alsa"; }
    int open(RtMidiInputSink& sink) override;
    void close() override;
    std::vector<RtMidiPort> ports() const override;
    int enablePort(std::size_t port, std::uint32_t flags) override;
    int disablePort(std::size_t port, std::uint32_t flags) override;
    void output(std::size_t port, const std::uint8_t* bytes, std::size_t length, std::int64_t dueNs,
                std::uint32_t group) override;
    std::string errorText() const override;

    int clientId() const { return m_clientId; }
    std::size_t droppedMessages() const { return m_dropped.load(); }

  private:
    // One device port. Its address and name are fixed at open; the rest is guarded by m_seqMutex.
    struct Device {
        int client = 0;
        int port = 0;
        std::string name;
        std::uint32_t caps = 0;
        int own = -1;  // our port for it, while enabled
        std::uint32_t enabled = 0;
        std::vector<std::uint8_t>
            sysex;  // System Exclusive being assembled: the input thread's only
    };

    void listDevices();
    int ownPort(Device& device);
    void inputLoop();
    void takeEvent(const snd_seq_event& event);
    void setError(const std::string& text);

    const std::string m_sequencer;
    std::vector<Device> m_devices;  // fixed from open() to close()
    int m_clientId = -1;

    // The sequencer handle: enabling and output (under the router's lock) and the input thread.
    std::mutex m_seqMutex;
    _snd_seq* m_seq = nullptr;
    snd_midi_event* m_encoder = nullptr;  // guarded by m_seqMutex
    snd_midi_event* m_decoder = nullptr;  // the input thread's only

    int m_stopFd = -1;  // an eventfd that ends the input thread's poll
    std::thread m_inputThread;
    RtMidiInputSink* m_sink = nullptr;  // set before the thread starts, read by it
    std::atomic<std::size_t> m_dropped{0};

    mutable std::mutex m_errorMutex;
    std::string m_errorText;  // guarded by m_errorMutex
};

// Does the sequencer open? Opens and closes a client to find out, quietly.
bool rtmidiAlsaSequencerOpens();
