#pragma once
// Whether the main window may close (the window manager's close and File > Exit alike).
// While the transport plays or records the close is refused with a message; otherwise
// the transport is stopped and, when the sequence or the librarian holds changes, the
// save question is asked, with MIDI on or off. A Yes whose save fails or whose file
// dialog is cancelled keeps the window open; then each window holding changes of its own
// (a rhythm editor's pattern) asks its own question in turn. Plain C++.

#include <vector>

class ITransportUser;

struct CloseQuestionStruct {
    bool refuseBusy = false;     // "You must stop recording/playing before exiting program"
    bool stopTransport = false;  // a transport exists and is idle
    bool askToSave = false;      // "Would you like to save your changes?"
};

enum class SaveAnswer { yes, no };
enum class SaveOutcome { saved, failed, cancelled };

CloseQuestionStruct decideClose(bool midiDisabled, bool transportIdle, bool modified);
// After the question: true when the window closes.
bool closesAfterAnswer(SaveAnswer answer, SaveOutcome outcome);
// The windows with changes of their own (the main window's live list), in the order they
// opened: true when every one
// lets the program close; the first whose save does not happen stops the close, and those
// after it are not asked.
bool usersLetClose(const std::vector<ITransportUser*>& users);
