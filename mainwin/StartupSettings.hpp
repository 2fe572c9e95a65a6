#pragma once
// What the main window reads from SEQUENCE.INI at start-up, and what it writes on the
// first run. Every read is guarded: a missing application or key gives its first-run
// value, so no partial profile stops the start. Plain C++, no window.

#include "mainwin/GridColorSettings.hpp"
#include "platform/base/IString.hpp"
#include "platform/ui/IRectangle.hpp"
#include "platform/ui/ISize.hpp"
#include "resources/MainWindowIds.hpp"

class IProfile;

struct MetronomeSettingsStruct {
    IString midiOut = "1";  // "1": the click goes to MIDI, else the wave file plays
    IString waveFile = "METNOME.WAV";
    int channel = 16;  // 1-16
    int note = 60;
    int volume = 100;
    int countoff = 4;
    int onPlayback = 1;
    int onRecord = 1;
};

struct AdvancedSettingsStruct {
    bool present = false;
    int timerInterval = 5;  // ms; only applied when present
    IString fileFormat = "MThd";
    int division = 480;
};

struct AutostartSettingsStruct {
    bool present = false;  // absent: the mixer alone opens
    int mixer = 0;
    int bars = 0;
    int controllers = 0;
    int sysEx = 0;
};

struct ThruSettingsStruct {
    bool present = false;
    int channel = 0;
    unsigned velocity = 0;
};

struct PatchNamesSettingsStruct {
    bool present = false;
    int range = 0;
    IString type = "General MIDI";
};

struct StartupSettingsStruct {
    bool firstRun = true;
    GridColorSettings colors;
    IRectangle mixerRectangle;
    IString history[kHistoryEntries];
    IString inputPortName;
    IString outputPortName;
    MetronomeSettingsStruct metronome;
    AdvancedSettingsStruct advanced;
    AutostartSettingsStruct autostart;
    ThruSettingsStruct thru;
    PatchNamesSettingsStruct patchNames;
};

// Texts and first-run values of the profile.
inline constexpr const char* kNoPortAvailable = "None Available";
inline constexpr const char* kUnknownPort = "N/A";
inline constexpr const char* kDefaultDrumList = "MIDI Default Percussion List";
inline constexpr int kMinimumDivision = 1;
inline constexpr int kMaximumDivision = 960;
inline constexpr int kDefaultTimerInterval = 5;

// The first-run colours: every foreground black except TName and Vol, every background
// white except Title's.
GridColorSettings firstRunColors();

// Where the frame opens: "WindowPos"/"WindowSize" when present, else (30, h - 618)
// 692 x 618, or (30, h - 700) 692 x 700 on a screen 800 pixels wide or less.
IRectangle mainWindowPlacement(const IProfile& profile, const ISize& screen);
bool isCompactScreen(int screenWidth);

// A first run: the profile holds no application "Colors".
bool isFirstRun(const IProfile& profile);

// The first run's writes, one file write: connections (the first instance's name, or
// "None Available" when `firstInstance` is empty), patch names, placement for the next
// start (30, h - 588) 627 x 568, metronome and colours.
void writeFirstRunSettings(IProfile& profile, const IString& firstInstance, int screenHeight);

// Everything the start-up reads. On a first run only the values of later applications
// ("Advanced", "Autostart", "MIDI Thru", "Patch Names") are read; the colours and the
// rest are the first-run values. Writes "Drum Grid" when it is missing (not on a first
// run) and a "Division" outside 1-960 back as 480.
StartupSettingsStruct readStartupSettings(IProfile& profile, int screenHeight, bool firstRun);

// "Patch Names": absent gives "General MIDI" with range 0.
PatchNamesSettingsStruct readPatchNames(const IProfile& profile);

// A Division outside 1-960 gives 480; a File Format other than "MThd" or "KSeq" gives "MThd".
int checkedDivision(long division);
IString checkedFileFormat(const IString& format);
