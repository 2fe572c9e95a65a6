#pragma once
// The frame of a chunk on a stream: four id characters, a big-endian 32-bit length, the
// data. Chunk data is read in blocks, so memory grows with the bytes the stream really
// holds, never with the length a file claims.

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "platform/base/ChunkTags.hpp"
#include "platform/base/IString.hpp"

// Lengths from 2^31 on do not fit the track's signed length field.
inline constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFFu;

struct ChunkHeaderStruct {
    IString id;
    std::uint32_t length = 0;
};

// False when the stream ends before the eight header bytes.
bool readChunkHeader(std::istream& in, ChunkHeaderStruct& header);
// Up to length bytes; fewer when the stream ends first.
std::vector<unsigned char> readChunkData(std::istream& in, std::uint32_t length);
// Passes over length bytes, or to the end of the stream.
void skipChunkData(std::istream& in, std::uint32_t length);
// Puts the eight header bytes back, so the chunk can be read again from its start.
bool unreadChunkHeader(std::istream& in);
// False when the data is too long for a chunk or the stream failed.
bool writeChunk(std::ostream& out, const char* id, const std::vector<unsigned char>& data);
