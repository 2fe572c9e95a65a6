#pragma once
// The three patch lists written into an empty PATCHES.INI: application = the list's name,
// key = the program number 1-128 as text, value = the program's name.

#include "platform/base/IString.hpp"

class IProfile;

inline constexpr int kPatchCount = 128;
inline constexpr int kDefaultPatchListCount = 3;

struct DefaultPatchListStruct {
    const char* name;
    const char* const* names;  // kPatchCount of them, in program order
    unsigned longestName;      // the list's limit
};

extern const DefaultPatchListStruct kDefaultPatchLists[kDefaultPatchListCount];

// Writes the three lists in one file write when the profile holds no application at all;
// a profile holding any list (the user's own) is left as it is.
void buildPatchFile(IProfile& patches);
