#pragma once
// The time line shared by the audio track window's container and its ruler: x = 34 is tick
// 0, a beat of bar 1's meter is 17 pixels, and every bar is as long as bar 1.

class AudioTimeScale {
  public:
    // barTicks: the ticks of bar 1; beatsPerBar: its numerator (below 1 counts as 1).
    AudioTimeScale(unsigned barTicks = 1920, int beatsPerBar = 4);

    // The x of an absolute time, truncated toward zero.
    int xOfTime(int time) const;
    // The time of an x, truncated toward zero; 0 left of the origin.
    int timeOfX(int x) const;

    int beatsPerBar() const { return m_beatsPerBar; }
    unsigned barTicks() const { return m_barTicks; }
    int barWidth() const;
    float ticksPerPixel() const { return m_ticksPerPixel; }

  private:
    unsigned m_barTicks;
    int m_beatsPerBar;
    float m_ticksPerPixel;
};
