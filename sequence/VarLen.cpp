#include "sequence/VarLen.hpp"

#include "sequence/MidiTables.hpp"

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
