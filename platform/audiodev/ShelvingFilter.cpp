/*
 * Turns a decibel gain into normalised biquad coefficients and runs them over left and right
 * blocks in place. Both sides share the coefficients but keep separate state, which carries over
 * from one block to the next. Gain changes and processing write the same members without locking,
 * so calls must not overlap.
 */
#include "platform/audiodev/ShelvingFilter.hpp"

#include <cmath>

void ShelvingFilter::setGain(double decibels, unsigned rate) {
    bool wasFlat = m_flat;
    m_flat = decibels == 0.0 || rate == 0;
    if (m_flat) return;
    // Processing leaves the state alone while flat, so it is stale by now; between two non-zero
    // gains it is kept and the signal runs on.
    if (wasFlat) m_left = m_right = State();
    // Square root of the amplitude gain: +6 dB gives about 1.41, and the shelf reaches its square,
    // about 2.
    double a = std::pow(10.0, decibels / 40.0);
    double w0 = 2 * M_PI * m_corner / rate;
    double cosine = std::cos(w0);
    double alpha = std::sin(w0) / 2 * std::sqrt(2.0);
    double root = 2 * std::sqrt(a) * alpha;
    // Flipping the cosine terms mirrors the low shelf into a high one.
    double sign = m_shape == lowShelf ? 1 : -1;
    double b0 = a * ((a + 1) - sign * (a - 1) * cosine + root);
    double b1 = sign * 2 * a * ((a - 1) - sign * (a + 1) * cosine);
    double b2 = a * ((a + 1) - sign * (a - 1) * cosine - root);
    double a0 = (a + 1) + sign * (a - 1) * cosine + root;
    double a1 = -sign * 2 * ((a - 1) + sign * (a + 1) * cosine);
    double a2 = (a + 1) + sign * (a - 1) * cosine - root;
    m_b0 = static_cast<float>(b0 / a0);
    m_b1 = static_cast<float>(b1 / a0);
    m_b2 = static_cast<float>(b2 / a0);
    m_a1 = static_cast<float>(a1 / a0);
    m_a2 = static_cast<float>(a2 / a0);
}

void ShelvingFilter::process(float* left, float* right, std::uint32_t count) {
    if (m_flat) return;
    State l = m_left, r = m_right;
    for (std::uint32_t i = 0; i < count; ++i) {
        left[i] = step(left[i], l);
        right[i] = step(right[i], r);
    }
    flushState(m_left = l);
    flushState(m_right = r);
}

void ShelvingFilter::processCascade(ShelvingFilter& first, ShelvingFilter& second, float* left,
                                    float* right, std::uint32_t count) {
    // A flat filter may still hold old coefficients, so step must not run on it; process skips it.
    if (first.m_flat || second.m_flat) {
        first.process(left, right, count);
        second.process(left, right, count);
        return;
    }
    State l1 = first.m_left, r1 = first.m_right, l2 = second.m_left, r2 = second.m_right;
    for (std::uint32_t i = 0; i < count; ++i) {
        left[i] = second.step(first.step(left[i], l1), l2);
        right[i] = second.step(first.step(right[i], r1), r2);
    }
    flushState(first.m_left = l1);
    flushState(first.m_right = r1);
    flushState(second.m_left = l2);
    flushState(second.m_right = r2);
}

// Silence decays into denormals, which are slow on every core we run on.
void ShelvingFilter::flushState(State& state) {
    if (std::fabs(state.z1) < 1e-20f) state.z1 = 0.0f;
    if (std::fabs(state.z2) < 1e-20f) state.z2 = 0.0f;
}
