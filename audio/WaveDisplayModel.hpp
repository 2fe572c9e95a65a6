#pragma once
// The geometry and mouse state of one wave display, without a window: where the trace,
// the selection and the position line go for a display of a given size, and what a press,
// drag, release or click does to the selection and position. Heights count from the
// bottom edge; the window turns them round.
//
// Threads: GUI thread. The trace reads the sample data that a voice may be playing.

#include <cstdint>
#include <vector>

#include "engine/wave/WaveStruct.hpp"

inline constexpr int waveDisplaySelectionCommand = 4311;
inline constexpr int waveDisplayPositionCommand = 4312;

struct WavePoint {
    int x;
    int y;
};

// Where one channel's trace lies: its centre line and the height of full scale.
struct WaveLane {
    int centre;
    double amplitude;
};

struct WaveLanes {
    WaveLane left;
    WaveLane right;  // used only for a stereo wave
};

WaveLanes waveLanesFor(int height, bool stereo);
float samplesPerPixelFor(std::uint32_t sampleCount, int width);
// The columns between trace points: 1 for a long wave, several for one shorter than the
// display.
int traceStepFor(float samplesPerPixel);
// Sample k of the channel as -1..1 (16-bit over 32768, 8-bit over 128).
double sampleValueAt(const SampleStruct& sample, std::uint32_t k);
// The trace's points for columns 0..width-1, starting from (0, centre); empty for a channel
// without samples.
std::vector<WavePoint> tracePoints(const SampleStruct& sample, int width, const WaveLane& lane);

class WaveDisplayModel {
  public:
    // Sizes of the control in pixels and the wave shown (nullptr for none).
    void setWave(const WaveStruct* wave) { m_wave = wave; }
    const WaveStruct* wave() const { return m_wave; }
    void setSize(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }

    // The left channel's sample count (0 without a wave or data).
    std::uint32_t sampleCount() const;
    // Recomputed as a repaint does; a click before the first repaint uses 0.
    float samplesPerPixel() const { return m_samplesPerPixel; }
    void updateScale();
    bool hasTrace() const;
    WaveLanes lanes() const;

    // Mouse, x in pixels (clamped to the control). Each returns the command the display
    // sends its parent, or 0.
    void press(int x);
    int move(int x);
    void release() { m_dragging = false; }
    int click(int x);
    bool dragging() const { return m_dragging; }

    int selectionFirst() const { return m_selectionFirst; }
    int selectionSecond() const { return m_selectionSecond; }
    int selectionFirstPixel() const { return m_selectionFirstPixel; }
    int selectionSecondPixel() const { return m_selectionSecondPixel; }
    bool hasSelection() const { return m_selectionFirstPixel != m_selectionSecondPixel; }
    // Ordered, in samples.
    int selectionStart() const;
    int selectionEnd() const;
    void setSelection(int first, int second);
    void clearSelection() { setSelection(0, 0); }

    int position() const { return m_position; }
    int positionPixel() const { return m_positionPixel; }
    void setPosition(int position);
    void clearPosition();
    bool showPosition() const { return m_showPosition; }
    void setShowPosition(bool on) { m_showPosition = on; }
    bool positionLineShown() const { return m_showPosition && m_positionPixel != -1; }

  private:
    int clampX(int x) const;
    int sampleAtPixel(int x) const;
    int pixelAtSample(int sample) const;

    const WaveStruct* m_wave = nullptr;
    int m_width = 0;
    int m_height = 0;
    float m_samplesPerPixel = 0.0f;
    int m_selectionFirst = 0;
    int m_selectionSecond = 0;
    int m_selectionFirstPixel = 0;
    int m_selectionSecondPixel = 0;
    bool m_dragging = false;
    bool m_showPosition = false;
    int m_position = -1;
    int m_positionPixel = -1;
};
