#pragma once
// Writing a whole sequence file: the header, one track chunk per MIDI track and, in a
// native file (tag "KSeq"), the audio chunk last. The texts, key and System Exclusive
// messages kept outside the tracks go into track 1 for the write; the key replaces the
// key signature at tick 0 and stays, the rest comes out again whatever happens.

#include <iosfwd>
#include <string>

#include "platform/base/ISequence.hpp"
#include "platform/base/IString.hpp"
#include "sequence/CEvent.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiFileHeader.hpp"

struct SequenceWriteInput {
    ISequence<IMidiTrack*>* tracks = nullptr;  // element 1 is track 1
    MidiFileHeader header;                     // tag, format and division written
    IAudioTrack* audio = nullptr;              // written when the tag is "KSeq"
    IString keyText = "C+ ";                   // the key spin button's text
    IString comments;                          // written only when not empty
    IString copyright;
    // The librarian's messages; null writes the System Exclusive list read back unchanged.
    const ISequence<CEvent>* librarian = nullptr;
};

struct SequenceStoreResult {
    int code = 0;     // 0, or -1 when nothing was saved
    IString message;  // "Can't save " + name
};

// Writes the whole file; false when a chunk cannot be coded or the stream failed.
bool writeSequenceFile(std::ostream& out, const SequenceWriteInput& input);
// Writes beside name and renames over it only when every byte is on disk, so a failure
// leaves the old file as it was.
SequenceStoreResult storeSequenceFile(const std::string& name, const SequenceWriteInput& input);
