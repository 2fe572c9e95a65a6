/*
 * Builds and splits 16- and 32-bit numbers one byte at a time with shifts, so the result depends
 * neither on the host's byte order nor on the alignment of the buffer. No function checks a
 * length: the caller provides 2 or 4 bytes at the pointer.
 */
#pragma once
// Fixed-size numbers in byte buffers: big-endian for the MIDI and sequence files, little-endian
// for RIFF wave files and the profiles' binary values.

#include <cstdint>

// The bytes 0x12 0x34 give 0x1234 here and 0x3412 in littleEndian16().
inline std::uint16_t bigEndian16(const unsigned char* at) {
    return static_cast<std::uint16_t>(at[0] << 8 | at[1]);
}
// Each byte is widened before its shift, since a byte of 0x80 or more shifted by 24 would not fit
// a signed int.
inline std::uint32_t bigEndian32(const unsigned char* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 |
           at[3];
}
inline void putBigEndian16(unsigned char* at, std::uint16_t value) {
    at[0] = static_cast<unsigned char>(value >> 8);
    at[1] = static_cast<unsigned char>(value);
}
// High half first; the little-endian form stores the low half first.
inline void putBigEndian32(unsigned char* at, std::uint32_t value) {
    putBigEndian16(at, static_cast<std::uint16_t>(value >> 16));
    putBigEndian16(at + 2, static_cast<std::uint16_t>(value));
}

inline std::uint16_t littleEndian16(const unsigned char* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}
inline std::uint32_t littleEndian32(const unsigned char* at) {
    return at[0] | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}
inline void putLittleEndian16(unsigned char* at, std::uint16_t value) {
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}
inline void putLittleEndian32(unsigned char* at, std::uint32_t value) {
    putLittleEndian16(at, static_cast<std::uint16_t>(value));
    putLittleEndian16(at + 2, static_cast<std::uint16_t>(value >> 16));
}
