#pragma once
// The frame of a chunk on a stream: four id characters, a big-endian 32-bit length, the
// data. Chunk data is read in blocks, so memory grows with the bytes the stream really
// holds, never with the length a file claims.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/base/ChunkTags.hpp"
#include "platform/base/IString.hpp"

// Lengths from 2^31 on do not fit the track's signed length field.
inline constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

// Chunk data as read: growing it leaves the new bytes unset, since the read fills them at
// once (zeroing a large chunk first would cost as much as the read).
template <class T>
struct UnsetOnGrowthAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetOnGrowthAllocator<U>;
    };
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
using ChunkBytes = std::vector<unsigned char, UnsetOnGrowthAllocator<unsigned char>>;

struct ChunkHeaderStruct {
    IString id;
    std::uint32_t length = 0;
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
