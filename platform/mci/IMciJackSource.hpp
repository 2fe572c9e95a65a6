#pragma once
// Capture from JACK: one or two input ports of the program's JACK client ("in_left",
// "in_right"), joined to the first physical capture ports. The process callback copies
// the ports' samples into a ring; read converts them to the take's rate (through
// CaptureResampler where the server runs at another rate) and sample format.

#include <atomic>
#include <memory>
#include <vector>

#include <jack/jack.h>

#include "platform/base/SpscRing.hpp"
#include "platform/mci/CaptureResampler.hpp"
#include "platform/mci/IMciCaptureSource.hpp"
#include "platform/sound/IJackParticipant.hpp"

class IMciJackSource : public IMciCaptureSource, private IJackParticipant {
  public:
    IMciJackSource() = default;
    ~IMciJackSource() override { close(); }

    const char* name() const override { return "jack"; }
    unsigned long open(const MciWaveFormatStruct& format) override;
    unsigned long start() override;
    unsigned long read(std::span<std::uint8_t> space, std::size_t& bytesRead,
                       std::stop_token stop) override;
    void stop() override;
    void close() override;
    bool isRealTime() const override { return true; }

  private:
    void process(std::uint32_t frames) override;
    void capture(std::uint32_t frames);
    void serverLost() override { m_lost.store(true); }
    unsigned long lostTake();
    std::size_t convert(std::span<std::uint8_t> space);
    std::size_t resample(std::span<std::uint8_t> space);
    bool pullFrame(float* frame);
    void putFrame(const float* frame, std::uint8_t* out) const;
    void connectToCapture();

    MciWaveFormatStruct m_format;
    std::uint32_t m_serverRate = 0;
    jack_port_t* m_ports[2] =
        {};  // set by open before the callback may run, cleared by close after
    bool m_participating = false;
    std::unique_ptr<SpscRing<float>> m_ring;  // made by open; written by the callback, read by read
    std::atomic<bool> m_taking{false};        // set by start and stop, read by the callback
    std::atomic<bool> m_inProcess{false};     // true while the callback may write the ring
    std::atomic<bool> m_overrun{false};       // set by the callback, exchanged by read
    std::atomic<bool> m_lost{false};          // set by JACK's shutdown thread

    // The capture thread's rate conversion (none when the rates agree): the filter, the
    // server's frames it has not taken yet, and room for what it gives.
    std::unique_ptr<CaptureResampler> m_resampler;
    std::vector<float> m_pending;
    std::size_t m_pendingFrames = 0;
    std::vector<float> m_converted;
};

// The maker for "jack" in the capture source registry: a source when a JACK server
// answers, else null.
std::unique_ptr<IMciCaptureSource> mciMakeJackSource();
