#pragma once
// The reverb of the master output: four damped comb filters and two all-pass filters per
// side (the classic Schroeder-Moorer arrangement), added to the dry signal. An amount of 0
// passes the signal untouched.

#include <cstdint>
#include <vector>

class Reverb {
  public:
    void configure(unsigned rate);
    void setAmount(double wet);  // 0 to 1
    bool isOff() const { return m_wet == 0.0f; }
    void process(float* left, float* right, std::uint32_t count);

  private:
    struct Comb {
        std::vector<float> line;
        std::uint32_t index = 0;
        float store = 0;
    };
    struct AllPass {
        std::vector<float> line;
        std::uint32_t index = 0;
    };
    struct Side {
        Comb combs[4];
        AllPass allPasses[2];
    };
    float runSide(Side& side, float in);
    void clear();

    Side m_sides[2];
    float m_wet = 0;
};
