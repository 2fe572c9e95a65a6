#pragma once
// The wave images of the native file's carriers while a file is read or written: the
// reader puts each carrier's image here by slot, the audio track takes them; for writing
// the audio track puts them here and the writer appends each after its carrier.

#include <array>
#include <cstddef>
#include <vector>

class WaveImageTable {
  public:
    static constexpr int slotCount = 32;
    using Image = std::vector<unsigned char>;

    static bool isValidSlot(int slot) { return slot >= 0 && slot < slotCount; }

    // Replaces the slot's image; a slot outside 0-31 is refused (false).
    bool put(int slot, Image image);
    // The slot's image, null when the slot holds none.
    const Image* image(int slot) const;
    // Hands the image over and empties the slot.
    Image take(int slot);
    void clear();

  private:
    std::array<Image, slotCount> m_images;
    std::array<bool, slotCount> m_filled{};
};
