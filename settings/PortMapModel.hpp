#pragma once
// The port mapper's rows: one per instance the wrapper lists (at most ten), its number,
// its 32-character name as the wrapper gives it, and the user's name from SEQUENCE.INI
// "Ports", whose keys are those 32-character names, trailing blanks and all.

#include <vector>

#include "platform/base/IString.hpp"

class IProfile;

namespace settings {

struct PortRowStruct {
    IString number;   // "1" for the first instance
    IString address;  // the 32-character slot
    IString name;     // the user's name, may be empty
};

std::vector<PortRowStruct> portRows(const std::vector<IString>& slots, const IProfile& settings);
// Writes key address = name for every row in one write; an empty name is a value of
// length 0. No rows write nothing.
void storePortRows(IProfile& settings, const std::vector<PortRowStruct>& rows);

}  // namespace settings
