/*
 * Codes into a four-byte buffer, then appends only the bytes used: 200 gives 81 48.
 */
#include "sequence/VarLen.hpp"

int appendVarLen(ILinkedSequence<unsigned char>& bytes, unsigned value) {
    unsigned char coded[4];
    const auto count = static_cast<std::size_t>(codeVarLen(value, coded) - coded);
    bytes.addAsLast(coded, count);
    return static_cast<int>(count);
}
