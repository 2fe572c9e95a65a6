/*
 * Owns the waves by slot and lends out plain pointers, which hold until the slot is released or
 * allocated again. Use counts are only stored here: a count of 0 does not free a wave.
 */
#include "sequence/WaveSlotTable.hpp"

#include <utility>

WaveStruct* WaveSlotTable::wave(int slot) const {
    return isValidSlot(slot) ? m_waves[slot].get() : nullptr;
}

int WaveSlotTable::useCount(int slot) const {
    return isValidSlot(slot) ? m_useCounts[slot] : 0;
}

bool WaveSlotTable::setUseCount(int slot, int count) {
    if (!isValidSlot(slot)) return false;
    m_useCounts[slot] = count;
    return true;
}

WaveStruct* WaveSlotTable::allocate(int slot, std::unique_ptr<WaveStruct> wave) {
    if (!isValidSlot(slot)) return nullptr;
    // Also sets the use count to 0, so a caller must set the count after allocating, not before.
    release(slot);
    // Without a wave given, the slot gets a default one and so still counts as taken.
    m_waves[slot] = wave ? std::move(wave) : std::make_unique<WaveStruct>();
    m_lastIndex = slot;
    return m_waves[slot].get();
}

void WaveSlotTable::release(int slot) {
    if (!isValidSlot(slot)) return;
    m_waves[slot].reset();
    m_useCounts[slot] = 0;
}

void WaveSlotTable::releaseAll() {
    for (int slot = 0; slot < slotCount; ++slot) release(slot);
}

int WaveSlotTable::firstFree() const {
    for (int slot = 0; slot < slotCount; ++slot)
        if (!m_waves[slot]) return slot;
    return -1;
}

int WaveSlotTable::slotOf(const WaveStruct* wave) const {
    // A null pointer would otherwise match the first empty slot.
    if (!wave) return -1;
    for (int slot = 0; slot < slotCount; ++slot)
        if (m_waves[slot].get() == wave) return slot;
    return -1;
}
