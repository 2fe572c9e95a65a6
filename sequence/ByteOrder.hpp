#pragma once
// The big-endian numbers of the MIDI file formats. A byte that cannot be read counts as
// 0xFF and leaves the stream failed, so readers test the stream, not the value.

#include <iosfwd>

void writeBigEndian32(std::ostream& out, const int& value);
void writeBigEndian16(std::ostream& out, const unsigned short& value);
void readBigEndian32(std::istream& in, unsigned& value);
void readBigEndian16(std::istream& in, unsigned short& value);
