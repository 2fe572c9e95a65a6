#pragma once
// Which of the main window's buttons and menu items are enabled. One function of the
// whole state: what the transport does (idle, playing, recording MIDI or audio), MIDI
// off, "recording unavailable" (7018), the sequence's file type, which windows have a
// factory, which dialog commands are registered, and whether the action behind a control
// is built at all. An unbuilt control is disabled in every state. Plain C++.

#include <vector>

#include "mainwin/SecondaryWindows.hpp"

enum class TransportActivity { idle, playing, recordingMidi, recordingAudio };

struct MainWindowStateStruct {
    TransportActivity activity = TransportActivity::idle;
    bool midiDisabled = false;
    bool recordingUnavailable = false;  // result 7018 at the MIDI bring-up
    int format = 1;                     // the sequence's format, 0 or 1
    bool native = false;                // tag "KSeq"
    bool registered[kSecondaryWindowKinds] = {};
    bool made[kSecondaryWindowKinds] = {};          // the main window holds the window
    std::vector<unsigned long> registeredCommands;  // MenuCommandRegistry's ids
};

// The state's rule alone (transport, MIDI off, 7018, file type, factories).
bool buttonAllowed(unsigned long id, const MainWindowStateStruct& state);
bool menuItemAllowed(unsigned long id, const MainWindowStateStruct& state);

// True when the command behind the id is built (or registered).
bool hasAction(unsigned long id, const MainWindowStateStruct& state);
bool hasButtonAction(unsigned long id, const MainWindowStateStruct& state);

bool buttonEnabled(unsigned long id, const MainWindowStateStruct& state);
bool menuItemEnabled(unsigned long id, const MainWindowStateStruct& state);
// A ~Window item: enabled once its window is made, whatever greys the menu item that
// makes it (MIDI off), since it only brings the window back.
bool windowItemEnabled(unsigned long id, const MainWindowStateStruct& state);
// The ~Edit and ~Track submenus of the pop-up menu.
bool popUpMenuEnabled(const MainWindowStateStruct& state);

// The transport-free part of the state from this run's registries.
MainWindowStateStruct currentWindowState(bool midiDisabled, bool recordingUnavailable);

// The window a control opens; false when it opens none.
bool windowOpenedBy(unsigned long id, SecondaryWindowKind& kind);
