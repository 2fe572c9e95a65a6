#pragma once
// Names of notes and key signatures as the user sees them.

#include "platform/base/IString.hpp"

// "C0" for 0 up to "G10" for 127 (sharps only, octave = note / 12); empty outside 0-127.
IString noteName(int note);
// octave x 12 + the name's index; -1 for a text of other than 2-4 characters. An unknown
// letter counts as index -1 ("H3" gives 35).
int noteNumber(const IString& name);
// Three characters such as "C+ " or "Ab-" (+ major, - minor); "Err" for an unknown key.
// Keys 249-255 are -7 to -1 read as an unsigned byte.
IString keySignatureName(int key, int minor);
// The key of the first table name equal to the text; -10 when none. The mode is not returned.
int keySignatureValue(const IString& name);
// The table's names in order (majors, then minors), as the key spin lists them.
inline constexpr int kKeySignatureNameCount = 30;
const char* keySignatureNameAt(int index);
