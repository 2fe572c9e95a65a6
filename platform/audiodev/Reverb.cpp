#include "platform/audiodev/Reverb.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Delay lengths at 44100 Hz; the right side is 23 frames longer for width.
constexpr std::uint32_t combLengths[4] = {1116, 1188, 1277, 1356};
constexpr std::uint32_t allPassLengths[2] = {556, 441};
constexpr std::uint32_t stereoSpread = 23;
constexpr float combFeedback = 0.84f;
constexpr float combDamping = 0.2f;
constexpr float allPassFeedback = 0.5f;
constexpr float inputGain = 0.03f;
constexpr float wetScale = 3.0f;

inline float flushed(float value) {
    return std::fabs(value) < 1e-20f ? 0.0f : value;
}

}  // namespace

void Reverb::configure(unsigned rate) {
    double scale = rate / 44100.0;
    for (int side = 0; side < 2; ++side) {
        std::uint32_t spread = side ? stereoSpread : 0;
        for (int i = 0; i < 4; ++i)
            m_sides[side].combs[i].line.assign(
                static_cast<std::size_t>((combLengths[i] + spread) * scale) + 1, 0.0f);
        for (int i = 0; i < 2; ++i)
            m_sides[side].allPasses[i].line.assign(
                static_cast<std::size_t>((allPassLengths[i] + spread) * scale) + 1, 0.0f);
    }
    clear();
}

void Reverb::setAmount(double wet) {
    if (m_wet == 0.0f && wet > 0.0) clear();  // no stale tail from an earlier setting
    m_wet = static_cast<float>(wet * wetScale);
}

void Reverb::clear() {
    for (Side& side : m_sides) {
        for (Comb& comb : side.combs) {
            std::fill(comb.line.begin(), comb.line.end(), 0.0f);
            comb.index = 0;
            comb.store = 0;
        }
        for (AllPass& pass : side.allPasses) {
            std::fill(pass.line.begin(), pass.line.end(), 0.0f);
            pass.index = 0;
        }
    }
}

float Reverb::runSide(Side& side, float in) {
    float sum = 0;
    for (Comb& comb : side.combs) {
        float delayed = comb.line[comb.index];
        comb.store = flushed(delayed * (1 - combDamping) + comb.store * combDamping);
        comb.line[comb.index] = in + comb.store * combFeedback;
        if (++comb.index == comb.line.size()) comb.index = 0;
        sum += delayed;
    }
    for (AllPass& pass : side.allPasses) {
        float delayed = pass.line[pass.index];
        pass.line[pass.index] = flushed(sum + delayed * allPassFeedback);
        if (++pass.index == pass.line.size()) pass.index = 0;
        sum = delayed - sum;
    }
    return sum;
}

void Reverb::process(float* left, float* right, std::uint32_t count) {
    if (isOff() || m_sides[0].combs[0].line.empty()) return;
    for (std::uint32_t i = 0; i < count; ++i) {
        float in = (left[i] + right[i]) * inputGain;
        left[i] += runSide(m_sides[0], in) * m_wet;
        right[i] += runSide(m_sides[1], in) * m_wet;
    }
}
