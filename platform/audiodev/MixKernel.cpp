#include "platform/audiodev/MixKernel.hpp"

#include <immintrin.h>

namespace {

// The program rewrites sample bytes in place while they play (reverse, the wave editor); a
// sample read half old, half new is a click, never a fault, so these reads stay unchecked.
template <bool Wide>
__attribute__((no_sanitize("thread"))) void mixScalar(MixRunStruct& run, float* left, float* right,
                                                      std::uint32_t count) {
    std::uint64_t position = run.position;
    for (std::uint32_t i = 0; i < count; ++i) {
        const float value = static_cast<float>(interpolatedSample<Wide>(run.bytes, position));
        left[i] += value * run.gainLeft;
        right[i] += value * run.gainRight;
        position += run.step;
    }
    run.position = position;
}

// Eight frames at a time: one 32-bit gather fetches each frame's sample and the next.
// Positions are kept as 32-bit index and fraction lanes; the carry of the fraction goes
// into the index.
template <bool Wide>
__attribute__((target("avx2,fma"), no_sanitize("thread"))) void mixAvx2(MixRunStruct& run,
                                                                        float* left, float* right,
                                                                        std::uint32_t count) {
    const std::uint32_t vectorCount = count & ~7u;
    if (vectorCount == 0) return mixScalar<Wide>(run, left, right, count);
    alignas(32) std::uint32_t index[8], fraction[8];
    for (int k = 0; k < 8; ++k) {
        const std::uint64_t p = run.position + k * run.step;
        index[k] = static_cast<std::uint32_t>(p >> 32);
        fraction[k] = static_cast<std::uint32_t>(p);
    }
    __m256i hi = _mm256_load_si256(reinterpret_cast<const __m256i*>(index));
    __m256i lo = _mm256_load_si256(reinterpret_cast<const __m256i*>(fraction));
    const std::uint64_t step8 = run.step * 8;
    const __m256i stepLo = _mm256_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(step8)));
    const __m256i stepHi = _mm256_set1_epi32(static_cast<int>(step8 >> 32));
    const __m256i sign = _mm256_set1_epi32(static_cast<int>(0x80000000u));
    const __m256i one = _mm256_set1_epi32(32768);
    const __m256 gainLeft = _mm256_set1_ps(run.gainLeft);
    const __m256 gainRight = _mm256_set1_ps(run.gainRight);
    const int* base = reinterpret_cast<const int*>(run.bytes);
    for (std::uint32_t i = 0; i < vectorCount; i += 8) {
        __m256i a, b;
        if constexpr (Wide) {
            const __m256i pair = _mm256_i32gather_epi32(base, hi, 2);
            a = _mm256_srai_epi32(_mm256_slli_epi32(pair, 16), 16);
            b = _mm256_srai_epi32(pair, 16);
        } else {
            const __m256i pair = _mm256_i32gather_epi32(base, hi, 1);
            a = _mm256_srai_epi32(_mm256_slli_epi32(pair, 24), 24);
            b = _mm256_srai_epi32(_mm256_slli_epi32(pair, 16), 24);
        }
        const __m256i f = _mm256_srli_epi32(lo, 17);
        const __m256i mixed = _mm256_add_epi32(_mm256_mullo_epi32(a, _mm256_sub_epi32(one, f)),
                                               _mm256_mullo_epi32(b, f));
        const __m256 value = _mm256_cvtepi32_ps(mixed);
        _mm256_storeu_ps(left + i, _mm256_fmadd_ps(value, gainLeft, _mm256_loadu_ps(left + i)));
        _mm256_storeu_ps(right + i, _mm256_fmadd_ps(value, gainRight, _mm256_loadu_ps(right + i)));
        const __m256i sum = _mm256_add_epi32(lo, stepLo);
        // Unsigned lo > sum means the fraction wrapped: carry one into the index.
        const __m256i carry =
            _mm256_cmpgt_epi32(_mm256_xor_si256(lo, sign), _mm256_xor_si256(sum, sign));
        hi = _mm256_sub_epi32(_mm256_add_epi32(hi, stepHi), carry);
        lo = sum;
    }
    run.position += vectorCount * run.step;
    // The compiler leaves the upper halves of the vector registers in use on its way out;
    // every plain SSE instruction after that (the scalar tail, the filters, the reverb)
    // would wait on them, about three times slower.
    _mm256_zeroupper();
    mixScalar<Wide>(run, left + vectorCount, right + vectorCount, count - vectorCount);
}

const bool hasAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");

}  // namespace

void mixRun16(MixRunStruct& run, float* left, float* right, std::uint32_t count) {
    hasAvx2 ? mixAvx2<true>(run, left, right, count) : mixScalar<true>(run, left, right, count);
}

void mixRun8(MixRunStruct& run, float* left, float* right, std::uint32_t count) {
    hasAvx2 ? mixAvx2<false>(run, left, right, count) : mixScalar<false>(run, left, right, count);
}
