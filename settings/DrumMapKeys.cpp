/*
 * Classifies a typed drum key and names the valid ones; drumKeyName converts only after
 * checkDrumKey has accepted the text.
 */
#include "settings/DrumMapKeys.hpp"

#include "sequence/NoteNames.hpp"
#include "settings/DrumMapTexts.hpp"

namespace settings {

DrumKeyCheck checkDrumKey(const IString& key) {
    if (key.isEmpty()) return DrumKeyCheck::empty;
    if (!key.isDigits()) return DrumKeyCheck::notNumeric;
    // Leading zeros may make the text long; the value decides.
    std::size_t first = 0;
    while (first + 1 < key.length() && key.str()[first] == '0') ++first;
    // Keeps std::stoi from throwing on a number too large for int. "0128" passes as "128" and
    // fails the comparison below.
    if (key.length() - first > 3) return DrumKeyCheck::outOfRange;
    return std::stoi(key.str().substr(first)) > kHighestDrumKey ? DrumKeyCheck::outOfRange
                                                                : DrumKeyCheck::valid;
}

IString drumKeyName(const IString& key) {
    return checkDrumKey(key) == DrumKeyCheck::valid ? noteName(int(key.asInt())) : IString();
}

}  // namespace settings
