/*
 * Offers the ports of other ALSA sequencer clients as numbered MIDI devices. open() connects,
 * lists the devices and starts an input thread; enabling a device creates a port of ours and
 * subscribes it in the wanted directions. output() sends through that port on the caller's thread,
 * while the input thread waits in poll and hands messages to the sink under the device's index.
 * m_seqMutex guards the sequencer handle and is not held while polling or calling the sink.
 * close() stops the thread before it frees what the thread uses.
 */
#include "platform/rtmidi/RtMidiAlsaBackend.hpp"

#include "platform/rtmidi/RtMidiRecords.hpp"
#include "platform/rtmidi/RtMidiResult.hpp"
#include "platform/sound/AlsaMessageRouter.hpp"

#include <alsa/asoundlib.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace {

constexpr const char* clientName = "Kestrune";
// One port of ours serves both directions, so it must be readable for snd_seq_connect_to and
// writable for snd_seq_connect_from.
constexpr unsigned ownPortCaps = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ |
                                 SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
constexpr unsigned ownPortType = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION;

std::string withMessages(std::string text, int error) {
    text += std::string(": ") + snd_strerror(error);
    const std::string messages = alsaTakeMessages();
    if (!messages.empty()) text += " (" + messages + ")";
    return text;
}

// What a port of another client lets us do: write to it (a synth) and read from it (a keyboard).
std::uint32_t capabilitiesOf(unsigned caps) {
    // Both bits of a pair are needed: without the SUBS one a port cannot be subscribed to, and
    // subscriptions are how enablePort reaches a device.
    std::uint32_t flags = 0;
    if ((caps & (SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE)) ==
        (SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE))
        flags |= RtMidiFlags::receive;
    if ((caps & (SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ)) ==
        (SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ))
        flags |= RtMidiFlags::send;
    return flags;
}

}  // namespace

bool rtmidiAlsaSequencerOpens() {
    alsaRouteMessages();
    snd_seq_t* seq = nullptr;
    const int error = snd_seq_open(&seq, "default", SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
    alsaTakeMessages();
    if (error < 0) return false;
    snd_seq_close(seq);
    return true;
}

RtMidiAlsaBackend::RtMidiAlsaBackend(std::string sequencer) : m_sequencer(std::move(sequencer)) {}

RtMidiAlsaBackend::~RtMidiAlsaBackend() {
    close();
}

int RtMidiAlsaBackend::open(RtMidiInputSink& sink) {
    alsaRouteMessages();
    alsaTakeMessages();
    std::lock_guard lock(m_seqMutex);
    // Non-blocking, so that reading an empty queue returns at once instead of waiting with
    // m_seqMutex held.
    int error = snd_seq_open(&m_seq, m_sequencer.c_str(), SND_SEQ_OPEN_DUPLEX, SND_SEQ_NONBLOCK);
    if (error < 0) {
        m_seq = nullptr;
        setError(withMessages("the ALSA sequencer \"" + m_sequencer + "\" does not open", error));
        return RtMidiResult::hardwareFailure;
    }
    snd_seq_set_client_name(m_seq, clientName);
    m_clientId = snd_seq_client_id(m_seq);
    // On this and the later failures, what was opened stays in the members for close() to free.
    if (snd_midi_event_new(16, &m_encoder) < 0 || snd_midi_event_new(256, &m_decoder) < 0) {
        setError("ALSA has no memory for a MIDI coder");
        return RtMidiResult::hardwareFailure;
    }
    // One decoder serves every device, so leaving out a repeated status would break messages: of
    // 90 3C 40 and 90 3E 40 the second would arrive as 3E 40.
    snd_midi_event_no_status(m_decoder, 1);  // every decoded message with its status byte
    listDevices();

    m_stopFd = eventfd(0, EFD_CLOEXEC);
    if (m_stopFd < 0) {
        setError("no eventfd for the ALSA input thread");
        return RtMidiResult::subsystemFailure;
    }
    // Set before the thread starts, as takeEvent uses it without a lock. The sink must live until
    // close() has joined the thread.
    m_sink = &sink;
    try {
        m_inputThread = std::thread([this] { inputLoop(); });
    } catch (const std::system_error&) {
        setError("the ALSA input thread does not start");
        return RtMidiResult::subsystemFailure;
    }
    return RtMidiResult::ok;
}

void RtMidiAlsaBackend::listDevices() {
    snd_seq_client_info_t* client = nullptr;
    snd_seq_port_info_t* port = nullptr;
    snd_seq_client_info_alloca(&client);
    snd_seq_port_info_alloca(&port);
    // -1 makes the query begin with the first client; the port query below restarts the same way
    // for each client.
    snd_seq_client_info_set_client(client, -1);
    while (snd_seq_query_next_client(m_seq, client) >= 0) {
        const int id = snd_seq_client_info_get_client(client);
        if (id == m_clientId || id == SND_SEQ_CLIENT_SYSTEM) continue;
        snd_seq_port_info_set_client(port, id);
        snd_seq_port_info_set_port(port, -1);
        while (snd_seq_query_next_port(m_seq, port) >= 0 && m_devices.size() < rtmidiMaxInstances) {
            const unsigned caps = snd_seq_port_info_get_capability(port);
            const std::uint32_t flags = capabilitiesOf(caps);
            if ((caps & SND_SEQ_PORT_CAP_NO_EXPORT) || flags == 0) continue;
            Device device;
            device.client = id;
            device.port = snd_seq_port_info_get_port(port);
            device.name = std::string("MPU ") + snd_seq_client_info_get_name(client) + ":" +
                          snd_seq_port_info_get_name(port);
            device.caps = flags;
            m_devices.push_back(std::move(device));
        }
    }
}

// May be called again, as from the destructor, since each step tests or resets its member. The
// sink must not call it, because the input thread cannot join itself.
void RtMidiAlsaBackend::close() {
    if (m_inputThread.joinable()) {
        const std::uint64_t one = 1;
        if (write(m_stopFd, &one, sizeof one) != sizeof one) {
            // An eventfd counter only fails to take 1 when it is full, and then it is readable.
        }
        // m_seqMutex must not be held here, since the thread may need it to finish its loop.
        m_inputThread.join();
    }
    if (m_stopFd >= 0) ::close(m_stopFd);
    m_stopFd = -1;
    m_sink = nullptr;
    std::lock_guard lock(m_seqMutex);
    if (m_encoder) snd_midi_event_free(m_encoder);
    if (m_decoder) snd_midi_event_free(m_decoder);
    m_encoder = m_decoder = nullptr;
    if (m_seq) snd_seq_close(m_seq);  // takes our ports and their subscriptions with it
    m_seq = nullptr;
    alsaTakeMessages();
}

// The index in this list is the port number that enablePort, disablePort, output and the sink's
// deviceInput use.
std::vector<RtMidiPort> RtMidiAlsaBackend::ports() const {
    std::vector<RtMidiPort> ports;
    for (const Device& device : m_devices) ports.push_back({device.name, device.caps});
    return ports;
}

// Under m_seqMutex.
int RtMidiAlsaBackend::ownPort(Device& device) {
    // A negative own means no port. After a refusal it holds the error code, so the next call
    // tries again.
    if (device.own < 0) {
        device.own =
            snd_seq_create_simple_port(m_seq, device.name.c_str(), ownPortCaps, ownPortType);
        if (device.own < 0)
            setError(withMessages("ALSA refuses the port \"" + device.name + "\"", device.own));
    }
    return device.own;
}

int RtMidiAlsaBackend::enablePort(std::size_t port, std::uint32_t flags) {
    std::lock_guard lock(m_seqMutex);
    if (m_seq == nullptr || port >= m_devices.size()) return RtMidiResult::hardwareFailure;
    Device& device = m_devices[port];
    if (ownPort(device) < 0) return RtMidiResult::hardwareFailure;
    // Leaves out directions the device lacks or already has, without an error: asking for both on
    // a device that can only receive gives receive, and asking again leaves nothing to do.
    const std::uint32_t wanted = flags & device.caps & ~device.enabled;
    if (wanted & RtMidiFlags::receive) {
        if (const int error = snd_seq_connect_to(m_seq, device.own, device.client, device.port);
            error < 0) {
            setError(withMessages("ALSA does not subscribe \"" + device.name + "\"", error));
            return RtMidiResult::hardwareFailure;
        }
        // Recorded at once, so that if the send half fails, a retry skips this half and
        // disablePort can end it.
        device.enabled |= RtMidiFlags::receive;
    }
    if (wanted & RtMidiFlags::send) {
        if (const int error = snd_seq_connect_from(m_seq, device.own, device.client, device.port);
            error < 0) {
            setError(withMessages("ALSA does not subscribe to \"" + device.name + "\"", error));
            return RtMidiResult::hardwareFailure;
        }
        device.enabled |= RtMidiFlags::send;
    }
    return RtMidiResult::ok;
}

int RtMidiAlsaBackend::disablePort(std::size_t port, std::uint32_t flags) {
    std::lock_guard lock(m_seqMutex);
    if (m_seq == nullptr || port >= m_devices.size()) return RtMidiResult::hardwareFailure;
    Device& device = m_devices[port];
    const std::uint32_t ending = flags & device.enabled;
    if (ending & RtMidiFlags::receive)
        snd_seq_disconnect_to(m_seq, device.own, device.client, device.port);
    if (ending & RtMidiFlags::send)
        snd_seq_disconnect_from(m_seq, device.own, device.client, device.port);
    device.enabled &= ~ending;
    // Also removes a port that a failed enablePort created but could not subscribe.
    if (device.enabled == 0 && device.own >= 0) {
        snd_seq_delete_simple_port(m_seq, device.own);
        device.own = -1;
    }
    alsaTakeMessages();
    return RtMidiResult::ok;
}

// Leaves at once to our port's subscribers: the device it was made for. The router hands
// a timed message over at its due time, to the nanosecond of its scheduler's wake-up.
void RtMidiAlsaBackend::output(std::size_t port, const std::uint8_t* bytes, std::size_t length,
                               std::int64_t dueNs, std::uint32_t group) {
    std::lock_guard lock(m_seqMutex);
    // The enabled bit also shows that own is a real port, as enablePort sets it after creating
    // one.
    if (m_seq == nullptr || port >= m_devices.size() ||
        !(m_devices[port].enabled & RtMidiFlags::receive))
        return;
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    // At least one byte is required. For System Exclusive the event just points at the caller's
    // bytes, which must last until the direct output below.
    if (bytes[0] == 0xF0) {
        snd_seq_ev_set_sysex(&event, static_cast<unsigned>(length),
                             const_cast<std::uint8_t*>(bytes));
    } else {
        // Clears what an incomplete message may have left. 90 3C 40 then gives a note-on, while 90
        // 3C alone is consumed without completing an event, leaves the type NONE and is counted as
        // dropped.
        snd_midi_event_reset_encode(m_encoder);
        if (snd_midi_event_encode(m_encoder, bytes, static_cast<long>(length), &event) <= 0 ||
            event.type == SND_SEQ_EVENT_NONE) {
            ++m_dropped;
            return;
        }
    }
    snd_seq_ev_set_source(&event, m_devices[port].own);
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    if (snd_seq_event_output_direct(m_seq, &event) < 0) {
        ++m_dropped;  // the kernel's pool is full; waiting would stall every sender
        alsaTakeMessages();
    }
}

// The text has its own mutex, so reading it does not wait for a sequencer call. setError may run
// with m_seqMutex held, so the order is m_seqMutex first, then m_errorMutex.
std::string RtMidiAlsaBackend::errorText() const {
    std::lock_guard lock(m_errorMutex);
    return m_errorText;
}

void RtMidiAlsaBackend::setError(const std::string& text) {
    std::lock_guard lock(m_errorMutex);
    m_errorText = text;
}

void RtMidiAlsaBackend::inputLoop() {
    std::vector<pollfd> fds;
    {
        std::lock_guard lock(m_seqMutex);
        const int count = snd_seq_poll_descriptors_count(m_seq, POLLIN);
        fds.resize(static_cast<std::size_t>(count) + 1);
        snd_seq_poll_descriptors(m_seq, fds.data(), static_cast<unsigned>(count), POLLIN);
    }
    fds.back() = pollfd{m_stopFd, POLLIN, 0};
    for (;;) {
        // After an interrupted poll the loop goes on, and the non-blocking read simply finds
        // nothing if no input is there.
        if (poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) return;
        if (fds.back().revents != 0) return;
        for (;;) {
            snd_seq_event_t* event = nullptr;
            int result;
            {
                // Held for the read alone, so the sink can call output() from deviceInput without
                // its own thread already holding the mutex.
                std::lock_guard lock(m_seqMutex);
                result = snd_seq_event_input(m_seq, &event);
            }
            if (result == -ENOSPC) {
                ++m_dropped;  // the kernel's input pool overran
                continue;
            }
            if (result < 0 || event == nullptr) break;
            takeEvent(*event);  // the event lives in the input buffer, which only this thread reads
        }
    }
}

void RtMidiAlsaBackend::takeEvent(const snd_seq_event& event) {
    // Client and port together identify the device. The list is filled before this thread starts
    // and these two fields stay as they are, so no lock is needed.
    std::size_t index = 0;
    while (index < m_devices.size() && (m_devices[index].client != event.source.client ||
                                        m_devices[index].port != event.source.port))
        ++index;
    if (index == m_devices.size()) return;  // announcements and clients we do not list
    // Pieces gather in a buffer per device, so two devices sending at once do not mix. F0 01 02
    // followed by 03 F7 is kept after the first piece and passed on as five bytes after the
    // second.
    if (event.type == SND_SEQ_EVENT_SYSEX) {
        // ALSA hands long System Exclusive over in pieces.
        std::vector<std::uint8_t>& sysex = m_devices[index].sysex;
        const auto* piece = static_cast<const std::uint8_t*>(event.data.ext.ptr);
        const std::size_t length = event.data.ext.len;
        if (length > 0 && piece[0] == 0xF0) sysex.clear();
        if (sysex.size() + length > rtmidiMaxSysExBytes) {
            sysex.clear();
            ++m_dropped;
            return;
        }
        sysex.insert(sysex.end(), piece, piece + length);
        if (!sysex.empty() && sysex.back() == 0xF7) {
            m_sink->deviceInput(index, sysex.data(), sysex.size());
            sysex.clear();
        }
        return;
    }
    std::uint8_t bytes[16];
    const long length = snd_midi_event_decode(m_decoder, bytes, sizeof bytes, &event);
    // Events with no MIDI form give a negative length and are passed over.
    if (length > 0) m_sink->deviceInput(index, bytes, static_cast<std::size_t>(length));
}
