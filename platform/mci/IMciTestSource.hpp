#pragma once
// The test capture source: plays given samples, a tone or a ramp, either paced in real time
// or as fast as the device takes them ("free-running", which makes a take reproducible).

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "platform/mci/IMciCaptureSource.hpp"

struct MciTestSignalStruct {
    enum Kind { tone, ramp, samples };
    Kind kind = tone;
    // tone: left sine, right cosine, amplitude 0..1 of full scale.
    double toneFrequency = 440.0;
    double toneAmplitude = 0.5;
    // samples: bytes in the take's format, whole frames; after the end they loop or fall
    // silent.
    std::vector<std::uint8_t> sampleData;
    bool loop = true;
    // Real time (for the program) or free-running (for tests).
    bool paced = false;
    // After this many frames the source gives nothing more until the stop; 0 = no end.
    std::uint64_t frameLimit = 0;
};

// Fills out (whole frames) with the signal from frame startFrame on; the source and the
// tests that check a take use this one definition of the stream.
void mciTestSignalFill(const MciTestSignalStruct& signal, const MciWaveFormatStruct& format,
                       std::uint64_t startFrame, std::span<std::uint8_t> out);

// The signal that test sources made from now on play; any thread.
void mciSetTestSignal(const MciTestSignalStruct& signal);
MciTestSignalStruct mciTestSignal();

class IMciTestSource : public IMciCaptureSource {
  public:
    explicit IMciTestSource(MciTestSignalStruct signal);

    const char* name() const override { return "test"; }
    unsigned long open(const MciWaveFormatStruct& format) override;
    unsigned long start() override;
    unsigned long read(std::span<std::uint8_t> space, std::size_t& bytesRead,
                       std::stop_token stop) override;
    void stop() override {}
    void close() override {}
    bool isRealTime() const override { return m_signal.paced; }

  private:
    std::uint64_t framesDue(std::chrono::steady_clock::time_point now) const;

    MciTestSignalStruct m_signal;
    MciWaveFormatStruct m_format;
    std::uint64_t m_framesMade = 0;
    std::chrono::steady_clock::time_point m_startTime;
    std::mutex m_waitMutex;  // only for the waits below; the capture thread alone uses it
    std::condition_variable_any m_wake;
};
