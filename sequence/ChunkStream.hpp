#pragma once
// The frame of a chunk on a stream: four id characters, a big-endian 32-bit length, the
// data. Chunk data is read in blocks, so memory grows with the bytes the stream really
// holds, never with the length a file claims.

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <utility>
#include <vector>

#include "platform/base/ChunkTags.hpp"
#include "platform/base/IString.hpp"
#include "platform/base/SharedPodBlock.hpp"

// Lengths from 2^31 on do not fit the track's signed length field.
inline constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

// Chunk data as read, in a block that the long events read from it may share instead of
// copying their bytes (MidiEventReader); it lives while any of them does. Growing it leaves
// the new bytes unset, since the read fills them at once.
class ChunkBytes {
  public:
    using Block = kestrune::detail::SharedPodBlock<unsigned char>;

    ChunkBytes() = default;
    ChunkBytes(const ChunkBytes&) = delete;
    ChunkBytes& operator=(const ChunkBytes&) = delete;
    ChunkBytes(ChunkBytes&& other) noexcept { swap(other); }
    ChunkBytes& operator=(ChunkBytes&& other) noexcept {
        ChunkBytes(std::move(other)).swap(*this);
        return *this;
    }
    ~ChunkBytes() {
        if (m_block) m_block->release();
    }

    std::size_t size() const { return m_size; }
    const unsigned char* data() const { return m_block ? m_block->data() : nullptr; }
    unsigned char* data() { return m_block ? m_block->data() : nullptr; }
    // Null while empty.
    Block* block() { return m_block; }

    // Room for count bytes, in a new block when it grows; events that share the old one
    // keep it.
    void reserve(std::size_t count);
    // Bytes past the old size are unset.
    void resize(std::size_t count) {
        if (count > m_capacity) reserve(count > 2 * m_capacity ? count : 2 * m_capacity);
        m_size = count;
    }

  private:
    void swap(ChunkBytes& other) noexcept {
        std::swap(m_block, other.m_block);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
    }

    Block* m_block = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

struct ChunkHeaderStruct {
    IString id;
    std::uint32_t length = 0;
};

// Reads a chunk's data into a ChunkBytes as a reader asks for it, in blocks, so that the
// events are taken apart while their bytes are still in the cache.
class ChunkFill {
  public:
    // block: the bytes read at once at least (0: the usual 64 KB).
    ChunkFill(std::istream& in, std::uint32_t length, ChunkBytes& into, std::size_t block = 0);
    ChunkFill(const ChunkFill&) = delete;
    ChunkFill& operator=(const ChunkFill&) = delete;

    // Reads at least wanted more bytes, or up to the chunk's or the stream's end; false when
    // no byte came.
    bool more(std::size_t wanted);
    // Reads what is left of the chunk.
    void finish();
    // The chunk's length as far as the stream holds it, where the stream can tell; else the
    // bytes read so far and a block: never the length a file merely claims.
    std::size_t expected() const { return m_known ? m_expected : m_into.size() + m_block; }

  private:
    std::istream& m_in;
    ChunkBytes& m_into;
    std::size_t m_left;
    std::size_t m_block;
    std::size_t m_expected = 0;
    bool m_known = false;
};

// False when the stream ends before the eight header bytes.
bool readChunkHeader(std::istream& in, ChunkHeaderStruct& header);
// Up to length bytes; fewer when the stream ends first.
ChunkBytes readChunkData(std::istream& in, std::uint32_t length);
// Passes over length bytes, or to the end of the stream.
void skipChunkData(std::istream& in, std::uint32_t length);
// Puts the eight header bytes back, so the chunk can be read again from its start.
bool unreadChunkHeader(std::istream& in);
// False when the data is too long for a chunk or the stream failed.
bool writeChunk(std::ostream& out, const char* id, const std::vector<unsigned char>& data);
