#pragma once
// Ids, texts, profile names and sizes of the drum-map editor and the drum lists, in one place.

#include "platform/ui/ISize.hpp"

namespace settings {

inline constexpr unsigned long kDrumMapperId = 16200;

// DRUMS.INI and the SEQUENCE.INI key that names the rhythm editor's list.
inline constexpr const char* kDefaultDrumList = "MIDI Default Percussion List";
inline constexpr const char* kDrumGridApp = "Drum Grid";
inline constexpr const char* kDrumGridDefaultKey = "Default";
inline constexpr int kFirstDefaultDrumKey = 35;
inline constexpr int kDefaultDrumCount = 47;
inline constexpr int kHighestDrumKey = 127;
inline constexpr const char* kEmptyDrumName = "(Empty)";
inline constexpr unsigned kDrumListNameLimit = 50;

// The sent note: channel 10, full velocity; its note-off follows after kTransmitOffMs.
inline constexpr unsigned char kTransmitNoteOn = 0x99;
inline constexpr unsigned char kTransmitNoteOff = 0x89;
inline constexpr unsigned char kTransmitVelocity = 127;
inline constexpr unsigned kTransmitOffMs = 200;

// Window title, labels and messages.
inline constexpr const char* kDrumMapTitle = "Drum Map";
inline constexpr const char* kDrumMapListText = "Drum Map List";
inline constexpr const char* kInstrumentNameHeading = "Instrument Name";
inline constexpr const char* kKeyHeading = "Key";
inline constexpr const char* kKeyNameHeading = "Key Name";
inline constexpr const char* kNothingSelectedText = "Nothing selected";
inline constexpr const char* kCannotDeleteDrumListText = "Cannot delete default patch list";
inline constexpr const char* kDeleteDrumListQuestion =
    "Do you really want to delete this patch list?";
inline constexpr const char* kDrumListRemovedText = "Patch removed";
inline constexpr const char* kNowDefaultText = " is now the default drum list";
inline constexpr const char* kKeyNotNumericText = "Key must be numeric";
inline constexpr const char* kKeyRangeText = "Key range is 0 - 127";
inline constexpr const char* kDrumListNameMissingText = "You must enter a name for this drum list";
inline constexpr const char* kDrumKeyMissingText = "Every instrument needs a key";
inline constexpr const char* kDrumListExistsQuestion = "This drum list already exists - Overwrite?";

// Layout.
inline constexpr ISize kDrumMapperSize{405, 575};
inline constexpr ISize kCompactDrumMapperSize{385, 500};

}  // namespace settings
