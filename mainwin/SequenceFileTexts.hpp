/*
 * Holds the fixed wording of messages and questions, plus the two file extensions, as inline
 * constants that several source files can include without duplicate definitions. Some are whole
 * messages, others only the start of one that the reader or writer completes.
 */
#pragma once
// The texts that reading and writing whole sequence files show, in one place.

inline constexpr char kCantOpenFileText[] = "Can't open file: ";
// Shown when the first four bytes are neither of the two header tags.
inline constexpr char kNotASequenceFileText[] =
    "This is not a valid MIDI or Kestrune Sequencer file";
inline constexpr char kInvalidHeaderLengthText[] = "Invalid Header Length";
inline constexpr char kInvalidFormatText[] = "Invalid format";
inline constexpr char kType2NotSupportedText[] = "Type 2 files not supported";
inline constexpr char kWrongNumberOfTracksText[] = "Wrong number of tracks";
inline constexpr char kSmpteTimingText[] = " File has SMPTE timing.\n SMPTE timing not supported.";
// The reader adds a line break and the reason after this text.
inline constexpr char kErrorReadingFileText[] = "Error reading file - Aborting";
// Ends in a space because the writer appends the file name directly.
inline constexpr char kCantSaveText[] = "Can't save ";
inline constexpr char kAudioQuestionText[] =
    "This sequence has audio events. \nWould you like to save in Kestrune Sequencer format?";
inline constexpr char kFileExistsText[] = "File Exists!! Overwrite?";
inline constexpr char kSequenceEmptyText[] = "Sequence is empty - Cannot convert";
inline constexpr char kSendSysExQuestionText[] =
    "Would you like to send these sys-ex messages now?";

#include "platform/base/ChunkTags.hpp"

// The file tags are kMidiHeaderChunkId and kNativeHeaderChunkId; the extensions:
inline constexpr char kStandardMidiExtension[] = ".mid";
inline constexpr char kNativeExtension[] = ".ksq";
