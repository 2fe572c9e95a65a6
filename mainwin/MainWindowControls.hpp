#pragma once
// Which of the main window's buttons and menu items are enabled. Two rules meet: the
// state's (MIDI off disables the transport controls, the mixer, Panic and six items;
// "recording unavailable" disables Record; a window without a factory disables what opens
// it), and whether the action behind the control is built yet. Plain C++.

#include "mainwin/SecondaryWindows.hpp"

struct MainWindowStateStruct {
    bool midiDisabled = false;
    bool recordingUnavailable = false;  // result 7018 at the MIDI bring-up
    bool registered[kSecondaryWindowKinds] = {};
};

// The state's rule alone.
bool buttonAllowed(unsigned long id, const MainWindowStateStruct& state);
bool menuItemAllowed(unsigned long id, const MainWindowStateStruct& state);

// True when the command behind the id is built.
bool hasAction(unsigned long id);

bool buttonEnabled(unsigned long id, const MainWindowStateStruct& state);
bool menuItemEnabled(unsigned long id, const MainWindowStateStruct& state);

// The state of this run's registry.
MainWindowStateStruct currentWindowState(bool midiDisabled, bool recordingUnavailable);

// The window a control opens; false when it opens none.
bool windowOpenedBy(unsigned long id, SecondaryWindowKind& kind);
