#pragma once
// A stereo shelving filter (the bass and treble of the master output): a second-order low
// or high shelf with a slope of 1 around its corner frequency. 0 dB passes the signal
// untouched.

#include <cstdint>

class ShelvingFilter {
  public:
    enum Shape { lowShelf, highShelf };

    ShelvingFilter(Shape shape, double cornerHz) : m_shape(shape), m_corner(cornerHz) {}

    void setGain(double decibels, unsigned rate);
    bool isFlat() const { return m_flat; }
    void process(float* left, float* right, std::uint32_t count);
    // first, then second, over both sides in one pass: the four recursions run side by
    // side instead of one after another.
    static void processCascade(ShelvingFilter& first, ShelvingFilter& second, float* left,
                               float* right, std::uint32_t count);

  private:
    struct State {
        float z1 = 0;
        float z2 = 0;
    };
    // One step of the transposed direct form II.
    float step(float in, State& state) const {
        float out = m_b0 * in + state.z1;
        state.z1 = m_b1 * in - m_a1 * out + state.z2;
        state.z2 = m_b2 * in - m_a2 * out;
        return out;
    }
    static void flushState(State& state);

    Shape m_shape;
    double m_corner;
    bool m_flat = true;
    float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    State m_left, m_right;
};
