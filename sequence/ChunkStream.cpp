/*
 * Frames chunk data on a stream: an eight-byte header is read, put back or written, and the bytes
 * behind it are read or passed over. Reading runs through ChunkFill, which appends to a caller's
 * ChunkBytes block by block and stops at the chunk's end or the stream's, whichever comes first. A
 * header must be taken off the stream before its data, since the length comes from it.
 */
#include "sequence/ChunkStream.hpp"

#include <algorithm>
#include <istream>
#include <limits>
#include <ostream>

#include "platform/base/Endian.hpp"

namespace {
constexpr std::size_t kBlockSize = 64 * 1024;
constexpr int kHeaderSize = 8;
}  // namespace

bool readChunkHeader(std::istream& in, ChunkHeaderStruct& header) {
    unsigned char bytes[kHeaderSize];
    in.read(reinterpret_cast<char*>(bytes), kHeaderSize);
    if (in.gcount() != kHeaderSize) return false;
    header.id = IString(reinterpret_cast<const char*>(bytes), 4);
    header.length = bigEndian32(bytes + 4);
    return true;
}

namespace {

// The bytes from the stream's place to its end; -1 when the stream cannot tell.
long long bytesLeftIn(std::istream& in) {
    const std::streampos here = in.tellg();
    if (here < 0) return -1;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    // Seeking to the end may have left a failure flag, and with one set the seek back would do
    // nothing.
    in.clear();
    in.seekg(here);
    return end >= here ? static_cast<long long>(end - here) : -1;
}

}  // namespace

void ChunkBytes::reserve(std::size_t count) {
    if (count <= m_capacity) return;
    // Only the m_size bytes in use are carried over. A count of 0 never gets here, so an empty
    // ChunkBytes has no block.
    m_block = m_block ? m_block->moveTo(count, m_size) : Block::create(count);
    m_capacity = count;
}

ChunkFill::ChunkFill(std::istream& in, std::uint32_t length, ChunkBytes& into, std::size_t block)
    : m_in(in), m_into(into), m_left(length), m_block(block ? block : kBlockSize) {
    // Sized once where the stream can say how much it holds, so a large chunk is not copied
    // while it grows.
    const long long available = bytesLeftIn(in);
    m_known = available >= 0;
    if (m_known) {
        // A claimed length of 1,000,000 with 300 bytes left gives 300.
        m_expected = std::min<std::size_t>(length, static_cast<std::size_t>(available));
        m_into.reserve(m_expected);
    }
}

bool ChunkFill::more(std::size_t wanted) {
    const std::size_t before = m_into.size();
    // A small request is rounded up to a whole block: 10 wanted with a block of 65536 asks for
    // 65536, still cut to what the chunk has left.
    std::size_t want = std::max(wanted, m_block);
    while (want > 0 && m_left > 0 && m_in) {
        const std::size_t block = std::min({m_left, m_block, want});
        const std::size_t had = m_into.size();
        m_into.resize(had + block);
        m_in.read(reinterpret_cast<char*>(m_into.data() + had),
                  static_cast<std::streamsize>(block));
        const std::size_t got = static_cast<std::size_t>(m_in.gcount());
        // After a short read the bytes past got are unset, so the size is cut back to what
        // arrived.
        m_into.resize(had + got);
        m_left -= got;
        want -= got;
        if (got < block) m_left = 0;  // the stream ended
    }
    return m_into.size() > before;
}

void ChunkFill::finish() {
    while (more(m_block)) {
    }
}

ChunkBytes readChunkData(std::istream& in, std::uint32_t length) {
    ChunkBytes data;
    ChunkFill(in, length, data).finish();
    return data;
}

void skipChunkData(std::istream& in, std::uint32_t length) {
    in.ignore(static_cast<std::streamsize>(length));
}

bool unreadChunkHeader(std::istream& in) {
    in.clear();
    in.seekg(-kHeaderSize, std::ios::cur);
    return static_cast<bool>(in);
}

bool writeChunk(std::ostream& out, const char* id, const std::vector<unsigned char>& data) {
    // Tested before the first write, so data that is too long leaves the stream untouched.
    if (data.size() > kMaxChunkLength) return false;
    const auto length = static_cast<std::uint32_t>(data.size());
    unsigned char header[kHeaderSize] = {};
    std::copy(id, id + 4, header);
    putBigEndian32(header + 4, length);
    out.write(reinterpret_cast<const char*>(header), kHeaderSize);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}
