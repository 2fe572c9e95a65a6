#include "sequence/ByteOrder.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {
std::istringstream bytesIn(std::initializer_list<int> bytes) {
    std::string text;
    for (int b : bytes) text += static_cast<char>(b);
    return std::istringstream(text);
}
}  // namespace

// Numbers are read most significant byte first.
TEST(ByteOrder, ReadsBigEndian) {
    auto in = bytesIn({0x00, 0x00, 0x01, 0xE0, 0xAB, 0xCD});
    unsigned value32 = 0;
    unsigned short value16 = 0;
    readBigEndian32(in, value32);
    readBigEndian16(in, value16);
    EXPECT_EQ(value32, 480u);
    EXPECT_EQ(value16, 0xABCD);
    EXPECT_TRUE(in.good());
}

// A byte past the end reads as 0xFF and leaves the stream failed.
TEST(ByteOrder, MissingBytesReadAsFFAndFail) {
    auto in = bytesIn({0x12, 0x34});
    unsigned value = 0;
    readBigEndian32(in, value);
    EXPECT_EQ(value, 0x1234FFFFu);
    EXPECT_TRUE(in.fail());
}

// What is written reads back the same, the sign bit and high bytes included.
TEST(ByteOrder, WriteThenReadRoundTrip) {
    std::stringstream stream;
    writeBigEndian32(stream, -2);
    writeBigEndian16(stream, 0x8001);
    EXPECT_EQ(stream.str(), std::string("\xFF\xFF\xFF\xFE\x80\x01", 6));
    unsigned value32 = 0;
    unsigned short value16 = 0;
    readBigEndian32(stream, value32);
    readBigEndian16(stream, value16);
    EXPECT_EQ(value32, 0xFFFFFFFEu);
    EXPECT_EQ(value16, 0x8001);
}
