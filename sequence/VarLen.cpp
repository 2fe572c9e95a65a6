#include "sequence/VarLen.hpp"

#include "sequence/MidiTables.hpp"

int varLenSize(unsigned value) {
    if (value < (1u << 7)) return 1;
    if (value < (1u << 14)) return 2;
    if (value < (1u << 21)) return 3;
    return 4;
}

int appendVarLen(ILinkedSequence<unsigned char>& bytes, unsigned value) {
    value &= static_cast<unsigned>(kMaxEventTime);
    const int count = varLenSize(value);
    for (int group = count - 1; group >= 0; --group) {
        unsigned char byte = static_cast<unsigned char>((value >> (7 * group)) & 0x7Fu);
        if (group > 0) byte |= 0x80u;
        bytes.addAsLast(byte);
    }
    return count;
}
