#include "platform/audiodev/Reverb.hpp"

#include <xmmintrin.h>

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
// Below this a value is taken as silence: decaying tails would otherwise become denormals,
// which are slow on every core we run on.
constexpr float silence = 1e-20f;

std::uint32_t scaledDelay(std::uint32_t length, double scale) {
    return static_cast<std::uint32_t>(length * scale) + 1;
}

// Lanes whose magnitude is below silence become 0.
inline __m128 flushed(__m128 values) {
    const __m128 magnitude = _mm_andnot_ps(_mm_set1_ps(-0.0f), values);
    return _mm_and_ps(values, _mm_cmpge_ps(magnitude, _mm_set1_ps(silence)));
}

inline float sum(__m128 lanes) {
    const __m128 pairs = _mm_add_ps(lanes, _mm_movehl_ps(lanes, lanes));
    return _mm_cvtss_f32(_mm_add_ss(pairs, _mm_shuffle_ps(pairs, pairs, 1)));
}

}  // namespace

void Reverb::configure(unsigned rate) {
    double scale = rate / 44100.0;
    std::uint32_t longest = 0;
    m_chunk = chunkFrames;
    for (int side = 0; side < 2; ++side) {
        std::uint32_t spread = side ? stereoSpread : 0;
        for (int i = 0; i < combCount; ++i) {
            m_sides[side].combDelays[i] = scaledDelay(combLengths[i] + spread, scale);
            longest = std::max(longest, m_sides[side].combDelays[i]);
        }
        for (int i = 0; i < allPassCount; ++i) {
            m_sides[side].allPassDelays[i] = scaledDelay(allPassLengths[i] + spread, scale);
            longest = std::max(longest, m_sides[side].allPassDelays[i]);
            m_chunk = std::min(m_chunk, m_sides[side].allPassDelays[i]);
        }
    }
    // Room for a whole chunk between a line's write place and its read place.
    m_size = chunkFrames;
    while (m_size < longest + chunkFrames) m_size *= 2;
    for (Side& side : m_sides) {
        side.combRing.assign(static_cast<std::size_t>(m_size + chunkFrames) * combCount, 0.0f);
        for (auto& ring : side.allPassRings) ring.assign(m_size + chunkFrames, 0.0f);
    }
    clear();
}

void Reverb::setAmount(double wet) {
    if (m_wet == 0.0f && wet > 0.0) clear();  // no stale tail from an earlier setting
    m_wet = static_cast<float>(wet * wetScale);
}

void Reverb::clear() {
    for (Side& side : m_sides) {
        std::fill(side.combRing.begin(), side.combRing.end(), 0.0f);
        for (auto& ring : side.allPassRings) std::fill(ring.begin(), ring.end(), 0.0f);
        std::fill(std::begin(side.combStores), std::end(side.combStores), 0.0f);
    }
    m_position = 0;
}

// The slots just written that lie in the ring's first chunkFrames are repeated past its end.
void Reverb::mirror(float* ring, std::uint32_t lanes, std::uint32_t count) const {
    if (m_position >= chunkFrames) return;
    const std::uint32_t end = std::min(m_position + count, chunkFrames);
    std::copy(ring + m_position * lanes, ring + end * lanes, ring + (m_size + m_position) * lanes);
}

namespace {

// One side's four combs during a chunk: where each reads, where the side writes, and the
// lanes of their damping stores.
struct CombLanes {
    const float* reads[4];
    float* write;
    __m128 stores;

    // Each comb: out = delayed; store = damped delayed; line = in + store x feedback.
    float step(std::uint32_t at, __m128 in) {
        const __m128 delayed = _mm_setr_ps(reads[0][at], reads[1][at], reads[2][at], reads[3][at]);
        stores = flushed(_mm_add_ps(_mm_mul_ps(delayed, _mm_set1_ps(1 - combDamping)),
                                    _mm_mul_ps(stores, _mm_set1_ps(combDamping))));
        _mm_store_ps(write + at, _mm_add_ps(in, _mm_mul_ps(stores, _mm_set1_ps(combFeedback))));
        return sum(delayed);
    }
};

}  // namespace

void Reverb::runCombs(const float* in, float* outLeft, float* outRight, std::uint32_t count) {
    auto lanesOf = [this](Side& side) {
        CombLanes lanes;
        for (int k = 0; k < combCount; ++k) {
            std::uint32_t slot = (m_position + m_size - side.combDelays[k]) & (m_size - 1);
            lanes.reads[k] = side.combRing.data() + slot * combCount + k;
        }
        lanes.write = side.combRing.data() + m_position * combCount;
        lanes.stores = _mm_load_ps(side.combStores);
        return lanes;
    };
    CombLanes left = lanesOf(m_sides[0]);
    CombLanes right = lanesOf(m_sides[1]);
    for (std::uint32_t i = 0; i < count; ++i) {
        const __m128 x = _mm_set1_ps(in[i]);
        outLeft[i] = left.step(i * combCount, x);
        outRight[i] = right.step(i * combCount, x);
    }
    _mm_store_ps(m_sides[0].combStores, left.stores);
    _mm_store_ps(m_sides[1].combStores, right.stores);
    for (Side& side : m_sides) mirror(side.combRing.data(), combCount, count);
}

// signal becomes delayed - signal; the line takes signal + delayed x feedback.
void Reverb::runAllPass(std::vector<float>& ring, std::uint32_t delay, float* signal,
                        std::uint32_t count) const {
    float* write = ring.data() + m_position;
    const float* read = ring.data() + ((m_position + m_size - delay) & (m_size - 1));
    const __m128 feedback = _mm_set1_ps(allPassFeedback);
    std::uint32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128 delayed = _mm_loadu_ps(read + i);
        const __m128 x = _mm_loadu_ps(signal + i);
        _mm_storeu_ps(write + i, flushed(_mm_add_ps(x, _mm_mul_ps(delayed, feedback))));
        _mm_storeu_ps(signal + i, _mm_sub_ps(delayed, x));
    }
    for (; i < count; ++i) {
        const float delayed = read[i];
        const float value = signal[i] + delayed * allPassFeedback;
        write[i] = std::fabs(value) < silence ? 0.0f : value;
        signal[i] = delayed - signal[i];
    }
    mirror(ring.data(), 1, count);
}

void Reverb::processChunk(float* left, float* right, std::uint32_t count) {
    float in[chunkFrames] = {};
    float wet[2][chunkFrames];
    for (std::uint32_t i = 0; i < count; ++i) in[i] = (left[i] + right[i]) * inputGain;
    runCombs(in, wet[0], wet[1], count);
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < allPassCount; ++k)
            runAllPass(m_sides[s].allPassRings[k], m_sides[s].allPassDelays[k], wet[s], count);
    for (std::uint32_t i = 0; i < count; ++i) {
        left[i] += wet[0][i] * m_wet;
        right[i] += wet[1][i] * m_wet;
    }
    m_position = (m_position + count) & (m_size - 1);
}

void Reverb::process(float* left, float* right, std::uint32_t count) {
    if (isOff() || m_chunk == 0) return;
    for (std::uint32_t done = 0; done < count;) {
        // A chunk stops where the write place wraps.
        std::uint32_t chunk = std::min({m_chunk, count - done, m_size - m_position});
        processChunk(left + done, right + done, chunk);
        done += chunk;
    }
}
