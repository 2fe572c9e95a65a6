#pragma once
// The ids, texts, dials and sizes of the audio master settings dialog.

#include "platform/audiodev/MasterSettings.hpp"
#include "platform/ui/ISize.hpp"

inline constexpr unsigned long kMasterAudioId = 16700;
inline constexpr char kMasterAudioTitle[] = "Audio Master Settings";

// One dial: its label and the library's master control it sets.
struct MasterDialStruct {
    const char* label;
    int control;
};
inline constexpr int kMasterDialCount = 4;
inline constexpr MasterDialStruct kMasterDials[kMasterDialCount] = {
    {"Volume", audioMasterVolume},
    {"Treble", audioMasterTreble},
    {"Bass", audioMasterBass},
    {"Reverb", audioMasterReverb},
};
// The dials are 16701-16704, their labels 16705-16708, in the order of kMasterDials.
inline constexpr unsigned long kMasterFirstDialId = 16701;
inline constexpr unsigned long kMasterFirstLabelId = 16705;
inline constexpr long kMasterDialLowest = 0;
inline constexpr long kMasterDialHighest = masterValueMaximum;
inline constexpr int kMasterTrebleIncrement = 1;

// Canvas cells: dials in row 2, labels in row 3, columns 2, 4, 6 and 8.
inline constexpr unsigned long kMasterDialRow = 2, kMasterLabelRow = 3;
inline constexpr unsigned long kMasterFirstDialColumn = 2, kMasterColumnStep = 2;

// The frame: left edge and distance of its bottom below the screen's top, then its size.
inline constexpr int kMasterAudioLeft = 120, kMasterAudioBelowTop = 330;
inline const ISize kMasterAudioSize(386, 170);
inline const ISize kMasterDialSize(80, 80);
inline const ISize kMasterLabelSize(80, 16);
