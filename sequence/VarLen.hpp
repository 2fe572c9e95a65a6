#pragma once
// Variable-length quantities of the MIDI file formats: seven bits a byte, most significant
// group first, bit 7 set on every byte but the last; 1-4 bytes, so values up to 2^28 - 1.

#include "platform/base/ISequence.hpp"
#include "sequence/MidiTables.hpp"

// 1, 2, 3 or 4: values below 2^7, 2^14 and 2^21 take 1, 2 and 3 bytes, larger ones 4.
inline int varLenSize(unsigned value) {
    if (value < (1u << 7)) return 1;
    if (value < (1u << 14)) return 2;
    if (value < (1u << 21)) return 3;
    return 4;
}
// Codes value (at most 2^28 - 1; higher bits are dropped) at to; returns the end of it.
inline unsigned char* codeVarLen(unsigned value, unsigned char* to) {
    if (value < 0x80u) {  // most deltas and lengths take one byte
        *to = static_cast<unsigned char>(value);
        return to + 1;
    }
    value &= static_cast<unsigned>(kMaxEventTime);
    for (int group = varLenSize(value) - 1; group >= 0; --group) {
        unsigned char byte = static_cast<unsigned char>((value >> (7 * group)) & 0x7Fu);
        if (group > 0) byte |= 0x80u;
        *to++ = byte;
    }
    return to;
}
// Appends value as codeVarLen codes it and returns the bytes appended.
int appendVarLen(ILinkedSequence<unsigned char>& bytes, unsigned value);
