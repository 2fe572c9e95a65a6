/*
 * Converts between ticks and pixels on a line where each bar has the same length and width, using
 * integers so that beats land exactly on their marks.
 */
#include "audio/AudioTimeScale.hpp"

#include <cstdint>

#include "audio/AudioTrackConstants.hpp"

// Both values are raised to at least 1 because they are divided by later.
AudioTimeScale::AudioTimeScale(unsigned barTicks, int beatsPerBar)
    : m_barTicks(barTicks > 0 ? barTicks : 1), m_beatsPerBar(beatsPerBar < 1 ? 1 : beatsPerBar) {
    m_ticksPerPixel = static_cast<float>(m_barTicks) / static_cast<float>(barWidth());
}

int AudioTimeScale::barWidth() const {
    return m_beatsPerBar * kAudioBeatWidth;
}

// In whole numbers: ticks per pixel as a float put a beat's time a pixel left of its mark
// (480 / (1920 / 68.0f) is 16.99...).
int AudioTimeScale::xOfTime(int time) const {
    if (time < 0) time = 0;
    const std::uint64_t bars = static_cast<unsigned>(time) / m_barTicks;
    const std::uint64_t rest = static_cast<unsigned>(time) % m_barTicks;
    const std::uint64_t width = static_cast<std::uint64_t>(barWidth());
    return static_cast<int>(rest * width / m_barTicks + width * bars + kAudioTimeOrigin);
}

// With 1920 ticks in 68 pixels, x = 51 gives 17 * 1920 / 68 = 480. Truncation can cost a pixel on
// the way back: x = 52 gives 508, which xOfTime puts at 51.
int AudioTimeScale::timeOfX(int x) const {
    if (x <= kAudioTimeOrigin) return 0;
    const std::uint64_t pixels = static_cast<std::uint64_t>(x - kAudioTimeOrigin);
    return static_cast<int>(pixels * m_barTicks / static_cast<std::uint64_t>(barWidth()));
}
