#include "sequence/ByteOrder.hpp"

#include <istream>
#include <ostream>

namespace {

unsigned readByte(std::istream& in) {
    const int c = in.get();
    return c == std::char_traits<char>::eof() ? 0xFFu : static_cast<unsigned>(c) & 0xFFu;
}

void writeBytes(std::ostream& out, unsigned value, int count) {
    for (int shift = (count - 1) * 8; shift >= 0; shift -= 8)
        out.put(static_cast<char>((value >> shift) & 0xFFu));
}

}  // namespace

void writeBigEndian32(std::ostream& out, const int& value) {
    writeBytes(out, static_cast<unsigned>(value), 4);
}

void writeBigEndian16(std::ostream& out, const unsigned short& value) {
    writeBytes(out, value, 2);
}

void readBigEndian32(std::istream& in, unsigned& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | readByte(in);
}

void readBigEndian16(std::istream& in, unsigned short& value) {
    unsigned result = 0;
    for (int i = 0; i < 2; ++i) result = (result << 8) | readByte(in);
    value = static_cast<unsigned short>(result);
}
