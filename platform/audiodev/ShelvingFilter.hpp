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

  private:
    struct State {
        float z1 = 0;
        float z2 = 0;
    };
    void run(float* samples, std::uint32_t count, State& state) const;

    Shape m_shape;
    double m_corner;
    bool m_flat = true;
    float m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    State m_left, m_right;
};
