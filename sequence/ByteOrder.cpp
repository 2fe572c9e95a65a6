/*
 * Moves 16- and 32-bit numbers between a stream and a small stack buffer, leaving the byte order
 * to the Endian.hpp helpers, so callers never handle single bytes.
 */
#include "sequence/ByteOrder.hpp"

#include <istream>
#include <ostream>

#include "platform/base/Endian.hpp"

namespace {

template <int Count>
void readBytes(std::istream& in, unsigned char (&bytes)[Count]) {
    for (unsigned char& byte : bytes) {
        const int c = in.get();
        // The int from get() keeps the end of the stream apart from a real 0xFF byte. Bytes 01 02
        // and then the end read as 0x0102FFFF.
        byte = c == std::char_traits<char>::eof() ? 0xFF : static_cast<unsigned char>(c);
    }
}

}  // namespace

void writeBigEndian32(std::ostream& out, const int& value) {
    unsigned char bytes[4];
    putBigEndian32(bytes, static_cast<std::uint32_t>(value));
    out.write(reinterpret_cast<const char*>(bytes), 4);
}

void writeBigEndian16(std::ostream& out, const unsigned short& value) {
    unsigned char bytes[2];
    putBigEndian16(bytes, value);
    out.write(reinterpret_cast<const char*>(bytes), 2);
}

void readBigEndian32(std::istream& in, unsigned& value) {
    unsigned char bytes[4];
    readBytes(in, bytes);
    value = bigEndian32(bytes);
}

void readBigEndian16(std::istream& in, unsigned short& value) {
    unsigned char bytes[2];
    readBytes(in, bytes);
    value = bigEndian16(bytes);
}
