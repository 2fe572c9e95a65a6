#pragma once
// One audio command event of the audio track as the audio track window shows it: a wave
// ("P"), loop, reverse or volume icon. position is the 1-based place of its event in the
// track; AudioEventBindings keeps it on its event while others come and go ahead of it.

#include <string>

class IAudioTrack;
struct WaveStruct;

class IAudioEventObject {
  public:
    IAudioEventObject(std::string text, int icon, int kind)
        : m_text(std::move(text)), m_icon(icon), m_kind(kind) {}

    const std::string& text() const { return m_text; }
    int icon() const { return m_icon; }
    int kind() const { return m_kind; }
    bool isWave() const { return m_kind == 0; }

    // Event part.
    int time = 0;
    WaveStruct* wave = nullptr;
    IAudioTrack* track = nullptr;
    int position = 0;  // 0 = no event (yet, or any more)
    int slot = 0;

    // Where the icon stands in the container: its left edge and bottom, bottom-up.
    int x = 0;
    int y = 0;

  private:
    std::string m_text;
    int m_icon;
    int m_kind;
};

// The name shown for a wave: what follows the last "/" or "\" (old native files hold
// names with backslashes).
std::string waveObjectText(const std::string& path);
