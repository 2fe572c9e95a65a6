#include "platform/audiodev/ShelvingFilter.hpp"

#include <cmath>

void ShelvingFilter::setGain(double decibels, unsigned rate) {
    bool wasFlat = m_flat;
    m_flat = decibels == 0.0 || rate == 0;
    if (m_flat) return;
    if (wasFlat) m_left = m_right = State();
    double a = std::pow(10.0, decibels / 40.0);
    double w0 = 2 * M_PI * m_corner / rate;
    double cosine = std::cos(w0);
    double alpha = std::sin(w0) / 2 * std::sqrt(2.0);
    double root = 2 * std::sqrt(a) * alpha;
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
    run(left, count, m_left);
    run(right, count, m_right);
}

void ShelvingFilter::run(float* samples, std::uint32_t count, State& state) const {
    float z1 = state.z1;
    float z2 = state.z2;
    for (std::uint32_t i = 0; i < count; ++i) {
        float in = samples[i];
        float out = m_b0 * in + z1;
        z1 = m_b1 * in - m_a1 * out + z2;
        z2 = m_b2 * in - m_a2 * out;
        samples[i] = out;
    }
    // Silence decays into denormals, which are slow on every core we run on.
    state.z1 = std::fabs(z1) < 1e-20f ? 0.0f : z1;
    state.z2 = std::fabs(z2) < 1e-20f ? 0.0f : z2;
}
