#include "sequence/ChunkStream.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

#include "tests/sequence/chunk/ChunkTestBytes.hpp"

namespace {

// A stream that cannot say how much it holds (a pipe): it cannot seek.
class UnseekableBuffer : public std::streambuf {
  public:
    explicit UnseekableBuffer(std::string bytes) : m_bytes(std::move(bytes)) {
        char* begin = m_bytes.data();
        setg(begin, begin, begin + m_bytes.size());
    }

  private:
    std::string m_bytes;
};

Bytes pattern(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 256);
    return bytes;
}

Bytes contents(const ChunkBytes& chunk) {
    return Bytes(chunk.data(), chunk.data() + chunk.size());
}

}  // namespace

// Chunk data comes whole from a stream that can seek and from one that cannot (where the
// block grows as it is read), and a stream that ends early gives what it holds.
TEST(ChunkStream, ChunkDataIsReadWholeOrAsFarAsTheStreamGoes) {
    const Bytes data = pattern(300000);
    const std::string text(data.begin(), data.end());
    {
        std::istringstream in(text, std::ios::binary);
        EXPECT_EQ(contents(readChunkData(in, 300000)), data);
    }
    {
        UnseekableBuffer buffer(text);
        std::istream in(&buffer);
        EXPECT_EQ(contents(readChunkData(in, 300000)), data);
    }
    {
        UnseekableBuffer buffer(text);
        std::istream in(&buffer);
        const ChunkBytes chunk = readChunkData(in, 400000);
        EXPECT_EQ(contents(chunk), data);
    }
    {
        std::istringstream in(text, std::ios::binary);
        const ChunkBytes first = readChunkData(in, 100);
        const ChunkBytes rest = readChunkData(in, 1000000);
        EXPECT_EQ(contents(first), Bytes(data.begin(), data.begin() + 100));
        EXPECT_EQ(contents(rest), Bytes(data.begin() + 100, data.end()));
    }
    std::istringstream empty("");
    const ChunkBytes none = readChunkData(empty, 10);
    EXPECT_EQ(none.size(), 0u);
}

// A moved chunk takes the block along; the one moved from is empty.
TEST(ChunkStream, MovedChunkTakesItsBlock) {
    std::istringstream in(std::string(5000, 'x'), std::ios::binary);
    ChunkBytes a = readChunkData(in, 5000);
    const unsigned char* bytes = a.data();
    ChunkBytes b(std::move(a));
    EXPECT_EQ(b.data(), bytes);
    EXPECT_EQ(b.size(), 5000u);
    EXPECT_EQ(a.size(), 0u);
    EXPECT_EQ(a.data(), nullptr);
    a = std::move(b);
    EXPECT_EQ(a.data(), bytes);
}
