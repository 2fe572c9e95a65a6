/*
 * Keeps images by slot with a filled flag beside each, so an empty image that was put still
 * differs from an empty slot. Taking an image moves it out and clears the flag.
 */
#include "sequence/WaveImageTable.hpp"

#include <utility>

bool WaveImageTable::put(int slot, Image image) {
    if (!isValidSlot(slot)) return false;
    m_images[slot] = std::move(image);
    m_filled[slot] = true;
    return true;
}

const WaveImageTable::Image* WaveImageTable::image(int slot) const {
    if (!isValidSlot(slot) || !m_filled[slot]) return nullptr;
    return &m_images[slot];
}

WaveImageTable::Image WaveImageTable::take(int slot) {
    if (!isValidSlot(slot) || !m_filled[slot]) return {};
    m_filled[slot] = false;
    return std::exchange(m_images[slot], Image{});
}

void WaveImageTable::clear() {
    // The returned images are dropped at once, which frees their memory.
    for (int slot = 0; slot < slotCount; ++slot) take(slot);
}
