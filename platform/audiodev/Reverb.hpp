#pragma once
// The reverb of the master output: four damped comb filters and two all-pass filters per
// side (the classic Schroeder-Moorer arrangement), added to the dry signal. An amount of 0
// passes the signal untouched.
//
// Every delay line is a ring of one power-of-two size with one write place for all of
// them; a chunk never wraps that place, and each ring repeats its first chunk's worth of
// slots past its end, so a chunk reads each line as one straight run. A side's four combs
// lie interleaved, one slot of four lanes per frame, and run as the lanes of one vector;
// an all-pass runs over a whole chunk at once (a chunk no longer than its delay reads
// nothing it writes).

#include <cstdint>
#include <vector>

class Reverb {
  public:
    void configure(unsigned rate);
    void setAmount(double wet);  // 0 to 1
    bool isOff() const { return m_wet == 0.0f; }
    void process(float* left, float* right, std::uint32_t count);

  private:
    static constexpr int combCount = 4;
    static constexpr int allPassCount = 2;
    static constexpr std::uint32_t chunkFrames = 256;

    struct Side {
        std::vector<float> combRing;  // (ring size + chunkFrames) slots of combCount lanes
        std::uint32_t combDelays[combCount] = {};
        alignas(16) float combStores[combCount] = {};
        std::vector<float> allPassRings[allPassCount];  // ring size + chunkFrames slots
        std::uint32_t allPassDelays[allPassCount] = {};
    };
    void processChunk(float* left, float* right, std::uint32_t count);
    void runCombs(const float* in, float* outLeft, float* outRight, std::uint32_t count);
    void runAllPass(std::vector<float>& ring, std::uint32_t delay, float* signal,
                    std::uint32_t count) const;
    void mirror(float* ring, std::uint32_t lanes, std::uint32_t count) const;
    void clear();

    Side m_sides[2];
    std::uint32_t m_size = 0;      // slots of a ring, a power of two
    std::uint32_t m_position = 0;  // where every line writes next
    std::uint32_t m_chunk = 0;     // frames per chunk: at most the shortest all-pass delay
    float m_wet = 0;
};
