#pragma once
// Reading a whole sequence file, a Standard MIDI File ("MThd") or the native file
// ("KSeq"), into a SequenceContents. Every refusal is named; the caller shows the message
// and installs the contents only on success, so a refused file changes nothing.

#include <iosfwd>
#include <string>

#include "mainwin/SequenceContents.hpp"
#include "platform/base/IString.hpp"

struct SequenceReadResult {
    // 0; -1 a chunk could not be read, a time-code or zero division; -10 not a sequence
    // file, bad format, format 2; -12 no tracks; -13 the file cannot be opened; -14 bad
    // header length.
    int code = 0;
    // The refusal's text; for an unreadable chunk "Error reading file - Aborting" and,
    // on the next line, why.
    IString message;
    // On success, a notice for the user when track 1's first tempo or time signature
    // cannot be used (one text; the defaults are shown), else empty.
    IString notice;
    // On success, what the track readers read past (one line per track), else empty.
    IString trackProblems;
    // What the tempo, time-signature and key fields show.
    int tempo = 120;
    int numerator = 4;
    int denominator = 4;
    int key = 0;
    int minor = 0;
    bool hasKey = false;
};

SequenceReadResult readSequenceFile(std::istream& in, SequenceContents& into);
// Opens name (as given: case and "/" kept) and reads it; -13 when it cannot be opened.
SequenceReadResult loadSequenceFile(const std::string& name, SequenceContents& into);
