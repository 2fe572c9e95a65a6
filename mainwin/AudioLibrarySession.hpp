#pragma once
// The audio device library for the life of the main window: start-up, output set-up at
// 44.1 kHz and 32 reserved voices, each checked. The destructor sets both voice counters to
// 0 and shuts the library down as often as it was started. GUI thread.

#include "platform/base/IString.hpp"

// The library's control block: the last result, its text, the start-up's own result.
struct ISoundControl {
    static constexpr int textSize = 254;
    int result = 0;
    char text[textSize + 1] = {};
    int startupResult = 0;
};

class AudioLibrarySession {
  public:
    AudioLibrarySession() = default;
    ~AudioLibrarySession();
    AudioLibrarySession(const AudioLibrarySession&) = delete;
    AudioLibrarySession& operator=(const AudioLibrarySession&) = delete;

    // True when digital audio is on; on a failure `problem` holds the library's text of the
    // failing result, and the voice counters are 0.
    bool start(IString& problem);
    bool isOn() const { return m_on; }
    ISoundControl& soundControl() { return m_control; }

  private:
    bool failed(int result, IString& problem);

    ISoundControl m_control;
    int m_startups = 0;
    bool m_on = false;
};
