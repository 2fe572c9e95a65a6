#pragma once
// The JACK output: two ports of the program's JACK client ("out_left", "out_right"),
// joined to the first physical playback ports. The mixer renders in the process callback
// at the server's rate (its voices resample to it). When the server goes away the mix goes
// on, unheard, on a thread of this output's own at the pace of a real device, so that
// voices still end on time; the loss is reported once.

#include <atomic>
#include <chrono>
#include <thread>

#include <jack/jack.h>

#include "platform/audiodev/AudioOutput.hpp"
#include "platform/sound/IJackParticipant.hpp"

class JackOutput : public AudioOutput, private IJackParticipant {
  public:
    JackOutput() = default;
    ~JackOutput() override { close(); }

    const char* name() const override { return "jack"; }
    int open(unsigned rate) override;
    void close() override;
    unsigned actualRate(unsigned asked) const override { return m_rate ? m_rate : asked; }
    bool pullsFrames() const override { return true; }
    void attachSource(AudioFrameSource* source) override {
        m_source.store(source, std::memory_order_release);
    }
    bool takeLossReport() override;

  private:
    void process(std::uint32_t frames) override;
    void serverLost() override;
    void renderUnheard();
    void connectToPlayback();

    unsigned m_rate = 0;
    jack_port_t* m_left =
        nullptr;  // set by open before the callback may run, cleared by close after
    jack_port_t* m_right = nullptr;
    bool m_participating = false;  // control thread only
    std::atomic<AudioFrameSource*> m_source{
        nullptr};                             // set by the control thread, read by the renderer
    std::atomic<bool> m_lost{false};          // set by JACK's shutdown thread
    std::atomic<bool> m_lossReported{false};  // exchanged by the control threads
    std::atomic<bool> m_rendering{false};     // true while the process callback renders
    std::atomic<bool> m_stopUnheard{false};   // set by close, read by the unheard renderer
    std::thread m_unheard;                    // started by the shutdown thread, joined by close
};
