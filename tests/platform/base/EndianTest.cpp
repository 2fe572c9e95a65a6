#include "platform/base/Endian.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

// Every reader and writer against the same bytes, the top bits set so a sign slip shows.
TEST(Endian, NumbersMatchTheirBytesBothWays) {
    const unsigned char bytes[4] = {0xF1, 0x02, 0x83, 0x04};
    EXPECT_EQ(bigEndian16(bytes), 0xF102u);
    EXPECT_EQ(bigEndian32(bytes), 0xF1028304u);
    EXPECT_EQ(littleEndian16(bytes), 0x02F1u);
    EXPECT_EQ(littleEndian32(bytes), 0x048302F1u);

    unsigned char out[4] = {};
    putBigEndian32(out, 0xF1028304u);
    EXPECT_EQ(std::memcmp(out, bytes, 4), 0);
    putLittleEndian32(out, 0x048302F1u);
    EXPECT_EQ(std::memcmp(out, bytes, 4), 0);
    std::memset(out, 0, 4);
    putBigEndian16(out, 0xF102u);
    putLittleEndian16(out + 2, 0x0483u);
    EXPECT_EQ(std::memcmp(out, bytes, 4), 0);
}
