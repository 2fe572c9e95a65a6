#include "program/ProgramWindows.hpp"

#include "audio/IVisualAudioTrack.hpp"
#include "editing/MapWindows.hpp"
#include "editing/TrackEditingRegistration.hpp"
#include "mainwin/MenuCommandRegistry.hpp"
#include "resources/MainWindowIds.hpp"
#include "settings/SettingsWindows.hpp"
#include "views/EventListCommands.hpp"
#include "views/ToolWindowRegistration.hpp"

namespace {

// The modal windows the menus open; the main window checks their preconditions and acts
// on their results.
void registerMenuCommands() {
    MenuCommandRegistry::registerCommand(kTempoMapItem, [](const MenuCommandContext& c) {
        return int(openTempoMap(c.window.owner, c.window.sequence, c.window.modified));
    });
    MenuCommandRegistry::registerCommand(kMeterMapItem, [](const MenuCommandContext& c) {
        return int(openMeterMap(c.window.owner, c.window.sequence, c.window.modified));
    });
    MenuCommandRegistry::registerCommand(kStatsItem, [](const MenuCommandContext& c) {
        openSequenceStatistics(c.window.owner, *c.window.sequence);
        return 0;
    });
    MenuCommandRegistry::registerCommand(kGeneralSettingsItem, [](const MenuCommandContext& c) {
        return int(openSettingsNotebook(c.window.owner, c.window.wrapper, c.window.transport,
                                        c.window.colors));
    });
    MenuCommandRegistry::registerCommand(kPortMapItem, [](const MenuCommandContext& c) {
        openPortMapper(c.window.owner, c.window.wrapper, c.window.screenWidth);
        return 0;
    });
}

}  // namespace

void registerProgramWindows() {
    registerTrackEditing();
    registerToolWindows();
    registerAudioTrackWindow();
    registerMenuCommands();
}
