#pragma once
// What the notebook's pages show, as plain values: filled from SEQUENCE.INI when the
// notebook is built, moved to and from the controls by the window, written by Apply.
// Every field's default is its control's initial value.

#include <vector>

#include "mainwin/GridColorSettings.hpp"
#include "platform/base/IString.hpp"
#include "settings/PortEntries.hpp"

class IProfile;

namespace settings {

struct MetronomePageStruct {
    bool speakers = false;
    bool midiOut = true;
    IString waveFile = "metnome.wav";
    int channel = 16;  // 1-16
    IString noteName = "C#1";
    int volume = 65;
    int countoff = 0;
    bool playback = false;
    bool record = false;
};

struct ConnectionsPageStruct {
    std::vector<PortEntryStruct> entries;  // the same for input and output
    long input = -1;                       // selected entry, -1 for none
    long output = -1;
};

struct MidiPageStruct {
    int thruChannel = 0;              // 0-16
    int thruVelocity = 0;             // 0-127
    std::vector<IString> patchLists;  // "Numeric", then PATCHES.INI's applications
    long patchList = -1;              // selected entry, -1 for none
    int range = -1;                   // 0 "0-127", 1 "1-128", -1 neither selected
};

struct AutostartPageStruct {
    bool mixer = true;
    bool bars = false;
    bool controllers = false;
    bool sysEx = false;
};

struct AudioPageStruct {
    int mode = 2;      // 1 mono, 2 stereo
    int rate = 44100;  // 11025, 22050 or 44100; 0 when no button is selected
    int bits = 16;     // 8 or 16
};

struct AdvancedPageStruct {
    int timer = 5;               // ms, 1-250
    IString fileFormat = "SMF";  // as the spin shows it: "SMF" or "KSeq"
    IString division = "480";    // as the spin shows it
};

// The column buttons' colours before "Colors" paints them: the page's pale grey and black.
inline constexpr std::uint32_t kButtonBackground = 0xCCCCCC;
inline constexpr std::uint32_t kButtonForeground = 0x000000;

struct ColorsPageStruct {
    bool present = false;  // "Colors" was read
    GridColorPairStruct pairs[GridColorSettings::pairCount];
    ColorsPageStruct() {
        for (auto& pair : pairs) pair = GridColorPairStruct{kButtonBackground, kButtonForeground};
    }
};

struct SettingsPagesStruct {
    MetronomePageStruct metronome;
    ConnectionsPageStruct connections;
    MidiPageStruct midi;
    ColorsPageStruct colors;
    AutostartPageStruct autostart;
    AudioPageStruct audio;
    AdvancedPageStruct advanced;
};

// The pages as SEQUENCE.INI fills them, with the instance slots of the wrapper and the
// patch-list names (see patchListNames). Every read is guarded: an absent application, a
// missing key or a value of another form leaves its control's initial value.
SettingsPagesStruct fillSettingsPages(const IProfile& settings, const std::vector<IString>& slots,
                                      const std::vector<IString>& patchLists);

// The index of the list named `type` exactly; -1 for none.
long patchListIndex(const std::vector<IString>& lists, const IString& type);

// The note spin's 128 names: "C0" ... "G10".
const std::vector<IString>& noteNameList();
// The time-base spin's 40 texts: "24" ... "960".
const std::vector<IString>& divisionList();
// The file-format spin's texts.
const std::vector<IString>& fileFormatList();

}  // namespace settings
