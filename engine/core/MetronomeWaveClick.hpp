#pragma once
// The metronome's wave click: its own sound loaded from the chosen wave file, restarted
// from its start at each click. Built and replaced on the GUI thread while the timer
// thread is parked; restart runs on the timer thread.

#include <memory>
#include <string>

#include "engine/core/Metronome.hpp"

class IWaveSound;

class MetronomeWaveClick : public IWaveClick {
  public:
    // Loads the file on a free voice with volume 64, the middle pan and the sample's rate.
    explicit MetronomeWaveClick(const std::string& file);
    ~MetronomeWaveClick() override;

    void restart() override;
    void restartAt(std::int64_t dueNs) override;
    void stop();
    const std::string& file() const { return m_file; }
    // 0 when the file loaded; the library's result otherwise (the text is in sound()).
    int loadResult() const;
    const IWaveSound& sound() const { return *m_sound; }

  private:
    std::string m_file;
    std::unique_ptr<IWaveSound> m_sound;
};
