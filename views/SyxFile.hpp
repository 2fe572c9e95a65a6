#pragma once
// Librarian files (.syx): whole messages back to back, nothing before, between or after.
// A file is checked whole before anything of it is used.

#include <string>
#include <vector>

#include "views/SysExBytes.hpp"

struct SyxReadResult {
    bool ok = false;
    std::vector<SysExBytes> messages;
    std::string problem;  // names the file, the offset and the fault when !ok
};

// The messages of a file's bytes; on a fault, none and the offset and what is wrong.
SyxReadResult parseSyx(const SysExBytes& image, const std::string& fileName);
SyxReadResult readSyxFile(const std::string& path);

// Writes the messages in order beside the path and renames over it once complete; false
// (the old file as it was) when that fails.
bool writeSyxFile(const std::string& path, const std::vector<SysExBytes>& messages);
