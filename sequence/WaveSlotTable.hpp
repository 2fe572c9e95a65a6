#pragma once
// The audio track's 32 wave slots: the loaded wave of each (none = free), how many wave
// objects of the audio track window show it, and the slot filled last. The table owns
// the waves; releasing a slot deletes its sounds, which stops their voices.

#include <array>
#include <memory>

#include "engine/wave/WaveStruct.hpp"

class WaveSlotTable {
  public:
    static constexpr int slotCount = 32;

    static bool isValidSlot(int slot) { return slot >= 0 && slot < slotCount; }

    // None for a free slot or one outside 0-31.
    WaveStruct* wave(int slot) const;
    int useCount(int slot) const;
    // Refused (false) for a slot outside 0-31.
    bool setUseCount(int slot, int count);
    int lastIndex() const { return m_lastIndex; }

    // Releases whatever the slot holds and fills it with wave (a fresh one when null);
    // the last index becomes slot. None for a slot outside 0-31.
    WaveStruct* allocate(int slot, std::unique_ptr<WaveStruct> wave = nullptr);
    void release(int slot);
    void releaseAll();
    // The first free slot counting from 0, -1 when all are in use.
    int firstFree() const;
    // The slot that holds wave, -1 none.
    int slotOf(const WaveStruct* wave) const;

  private:
    std::array<std::unique_ptr<WaveStruct>, slotCount> m_waves;
    std::array<int, slotCount> m_useCounts{};
    int m_lastIndex = 0;
};
