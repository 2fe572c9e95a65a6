/*
 * Fills a range of a channel with a sine, square, saw or triangle whose frequency moves in equal
 * steps. Each create function hands a fresh oscillator to generate, which alternates value() and
 * advance() once per sample, so a wave starts at the beginning of its cycle on each call. The
 * oscillators carry their position from sample to sample, which keeps the wave unbroken while the
 * frequency changes.
 */
#include "audio/WaveGenerators.hpp"

#include <cmath>

namespace {

// The cycle constant as the generators have always used it, not 2 pi in full.
constexpr double cycle = 6.28318;

// Writes samples [start, end) from the oscillator: value() gives the next sample, advance(f)
// moves it on with the sweep's frequency for that sample.
template <typename Oscillator>
void generate(WaveSamples& channel, std::uint32_t rate, long long start, long long end,
              double startHz, double endHz, Oscillator oscillator) {
    const auto size = static_cast<long long>(channel.size());
    if (rate == 0 || start < 0 || start > end || end > size) return;
    // The divisor is one more than the number of samples written, so the sweep stops short of
    // endHz. From 100 to 200 Hz over [0, 99) the step is 1 and the last frequency used is 198.
    const double step = (endHz - startHz) / static_cast<double>(end - start + 1);
    const double r = static_cast<double>(rate);
    for (long long i = start; i < end; ++i) {
        const double value = oscillator.value();
        // Converting NaN or infinity to an integer is undefined, so such a value is written as 0.
        channel[static_cast<std::size_t>(i)] =
            clampSample(std::isfinite(value) ? static_cast<long long>(value) : 0);
        oscillator.advance(startHz + static_cast<double>(i - start) * step, r);
    }
}

struct Sine {
    double phase = 0.0;
    double value() const { return std::sin(phase) * sineAmplitude; }
    void advance(double f, double r) { phase += f * (cycle / r); }
};

struct Square {
    double sign = 1.0;
    long long counter = 0;
    double value() const { return sign * otherWaveAmplitude; }
    void advance(double f, double r) {
        // At 44100 and a steady 100 Hz the limit is 441: the first run lasts 443 samples and later
        // ones 442, as counter is already 1 after a flip.
        if (static_cast<double>(counter) > r / f) {
            sign = -sign;
            counter = 0;
        }
        ++counter;
    }
};

struct Saw {
    double level = -1.0;
    double value() {
        // The wrap is done on reading, so no level above 1 is written; what passed 1 is dropped,
        // not carried over.
        if (level > 1.0) level = -1.0;
        return level * otherWaveAmplitude;
    }
    void advance(double f, double r) { level += f / r; }
};

struct Triangle {
    double level = -1.0;
    double direction = 2.0;
    double value() {
        if (std::fabs(level) > 1.0) {
            // direction is 2 or -2, so half of it is the limit just passed: a level of 1.003 going
            // up becomes 1, and then direction turns to -2.
            level = direction * 0.5;
            direction = -direction;
        }
        return level * otherWaveAmplitude;
    }
    void advance(double f, double r) { level += direction * f / r; }
};

}  // namespace

void createSine(WaveSamples& channel, std::uint32_t rate, long long start, long long end,
                double startHz, double endHz) {
    generate(channel, rate, start, end, startHz, endHz, Sine{});
}

void createSquare(WaveSamples& channel, std::uint32_t rate, long long start, long long end,
                  double startHz, double endHz) {
    generate(channel, rate, start, end, startHz, endHz, Square{});
}

void createSaw(WaveSamples& channel, std::uint32_t rate, long long start, long long end,
               double startHz, double endHz) {
    generate(channel, rate, start, end, startHz, endHz, Saw{});
}

void createTriangle(WaveSamples& channel, std::uint32_t rate, long long start, long long end,
                    double startHz, double endHz) {
    generate(channel, rate, start, end, startHz, endHz, Triangle{});
}
