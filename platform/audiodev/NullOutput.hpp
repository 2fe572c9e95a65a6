#pragma once
// An output that drops its frames at the pace of a real device, so that voices end on time
// where there is no sound card.

#include <atomic>
#include <chrono>

#include "platform/audiodev/AudioOutput.hpp"

class NullOutput : public AudioOutput {
  public:
    const char* name() const override { return "null"; }
    int open(unsigned rate) override;
    void close() override {}
    int write(const std::int16_t* frames, std::uint32_t count) override;
    void interrupt() override { m_interrupted.store(true, std::memory_order_release); }

  private:
    unsigned m_rate = 0;
    std::chrono::steady_clock::time_point m_due;  // mixer thread only
    std::atomic<bool> m_interrupted{false};       // set by any thread, read by the mixer thread
};
