#pragma once
// Menu commands whose windows come with other work (the tempo and meter maps, the event
// list, statistics, step recording, the rhythm editor, the settings dialogs ...): each
// registers the command id of its item with a function that builds its window, runs it
// and returns its result (1 for OK). A registered id enables its item; the main window
// checks the command's preconditions before and acts on the result after (Tempo Map OK
// marks the sequence modified, Meter Map OK also refreshes the time-signature field).
// GUI thread.

#include <functional>

#include "mainwin/SecondaryWindows.hpp"

struct MenuCommandContext {
    SecondaryWindowContext window;
    // The track the command works on: the conductor track in a type-0 sequence, else the
    // selected row's track (the marked row's for Step Record); null when none.
    IMidiTrack* track = nullptr;
};

class MenuCommandRegistry {
  public:
    using Command = std::function<int(const MenuCommandContext&)>;

    static void registerCommand(unsigned long id, Command command);
    static void unregisterCommand(unsigned long id);
    static bool isRegistered(unsigned long id);
    // The command's result; -1 when no command is registered for the id.
    static int run(unsigned long id, const MenuCommandContext& context);
};
