#pragma once
// The drum lists of DRUMS.INI: one application per list, keys "35" (the MIDI key in
// decimal) holding instrument names. A file without any list gets the default list before
// anything reads it. Profile errors (IAccessError on a failed write) pass to the caller.

#include <map>
#include <string>

class IProfile;

// Writes "MIDI Default Percussion List": the 47 names of keys 35 to 81, ascending, in one
// file write.
void loadDefaultPatches(IProfile& drums);
// Writes the default list when DRUMS.INI holds no application; true when it did.
bool ensureDefaultDrumList(IProfile& drums);
// The names the rhythm editor shows beside its grid: the list SEQUENCE.INI "Drum Grid" /
// "Default" names, else the default list; a named list that is gone gives no names. Keys
// that are not a number 0-127 are left out.
std::map<int, std::string> gridDrumNames(IProfile& drums, IProfile& sequenceIni);
