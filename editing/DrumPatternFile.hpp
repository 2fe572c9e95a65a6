#pragma once
// Drum-pattern files: "KDrm", header length 6, format, track count 1 and division (all
// big-endian), then one track chunk. Reading checks every field against what the file
// holds and builds a new track, so a refused file changes nothing; writing goes to a
// temporary file renamed over the old one. Plain C++.

#include <memory>
#include <string>

#include "editing/DrumGridModel.hpp"
#include "platform/base/IString.hpp"

class IMidiTrack;

struct DrumPatternReadStruct {
    // Empty on success; else the message to show.
    IString message;
    DrumPatternHeaderStruct header;
    std::unique_ptr<IMidiTrack> track;  // absolute times, no wrapper
};

// The file's bytes; the pattern ends as it began (its time form included).
std::string codeDrumPattern(const DrumPatternHeaderStruct& header, IMidiTrack& pattern);
// A file's bytes read into a new track with that number.
DrumPatternReadStruct readDrumPatternBytes(const std::string& bytes, int trackNumber);
// The file at the path; "Can't open file: " and the name when it cannot be read.
DrumPatternReadStruct readDrumPatternFile(const std::string& path, int trackNumber);
// False when the file could not be written whole; the old file then stays as it was.
bool writeDrumPatternFile(const std::string& path, const DrumPatternHeaderStruct& header,
                          IMidiTrack& pattern);

// The name a save uses: as chosen, with ".dpf" added unless its last extension is .dpf
// in any case.
IString drumPatternFileName(const IString& chosen);
