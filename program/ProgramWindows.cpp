/*
 * Fills the main window's tables at start-up, so that a menu item id leads to the code that opens
 * its window or runs its command. The entries made here are lambdas that take a
 * MenuCommandContext, pass parts of it to a function of another folder and return an int. The bar
 * commands first go through barContext, which adds the file format and the one shared scrap
 * buffer. The lambdas store no window or sequence, so they work on whatever the context holds when
 * they run.
 */
#include "program/ProgramWindows.hpp"

#include "audio/IMasterAudio.hpp"
#include "audio/IVisualAudioTrack.hpp"
#include "editing/BarEditWindows.hpp"
#include "editing/MapWindows.hpp"
#include "editing/RhythmEditorRegistration.hpp"
#include "editing/StepRecordRegistration.hpp"
#include "editing/TrackEditingRegistration.hpp"
#include "mainwin/MenuCommandRegistry.hpp"
#include "resources/MainWindowIds.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "settings/SettingsWindows.hpp"
#include "views/EventListCommands.hpp"
#include "views/MainWindowEventLists.hpp"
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
        // The sequence is dereferenced here, so it must not be null when the item runs. The
        // statistics give no result, hence the fixed 0.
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

// Cut and copy fill it, paste and the viewer read it: one for the program's one main window.
ILinkedSequence<CEvent>& scrapBuffer() {
    // Built on the first call and kept until the program ends, so what one command puts in is
    // still there for the next.
    static ILinkedSequence<CEvent> buffer;
    return buffer;
}

BarCommandContextStruct barContext(const MenuCommandContext& c) {
    BarCommandContextStruct context;
    context.owner = c.window.owner;
    context.sequence = c.window.sequence;
    // Without a track the row is -1, which the bar commands must not use as a grid index.
    context.selectedRow = c.track ? c.track->gridRow() : -1;
    // Read from the global header for each command, so a format changed since the last command is
    // seen.
    context.format = sequenceHeader.format;
    context.scrapBuffer = &scrapBuffer();
    context.modified = c.window.modified;
    context.screenWidth = c.window.screenWidth;
    return context;
}

// The bar commands of the Edit menu (the tool bar's Cut, Copy and Paste run their items),
// the scrap viewer and the data filter; the main window greys them while it plays.
void registerBarCommands() {
    using Bar = unsigned long (*)(const BarCommandContextStruct&);
    const std::pair<unsigned long, Bar> commands[] = {{kQuantizeItem, quantizeTrack},
                                                      {kCopyBarsItem, copyBarsCommand},
                                                      {kPasteItem, pasteCommand}};
    // run = run stores a copy of the function pointer: C++17 does not let a lambda capture a
    // structured binding by its bare name, and a reference would dangle once the local table is
    // gone.
    for (const auto& [id, run] : commands)
        MenuCommandRegistry::registerCommand(
            id, [run = run](const MenuCommandContext& c) { return int(run(barContext(c))); });
    // Cut and delete are one command told apart by the flag: item 15070 passes 0, item 15060
    // passes 1.
    for (const auto& [id, deleteFlag] : {std::pair{kCutItem, 0}, std::pair{kDeleteBarsItem, 1}})
        MenuCommandRegistry::registerCommand(
            id, [deleteFlag = deleteFlag](const MenuCommandContext& c) {
                return int(cutBarsCommand(barContext(c), deleteFlag));
            });
    MenuCommandRegistry::registerCommand(kScrapItem, [](const MenuCommandContext& c) {
        return int(showScrapBuffer(c.window.owner, &scrapBuffer(), c.window.screenWidth));
    });
    MenuCommandRegistry::registerCommand(kDataFilterItem, [](const MenuCommandContext& c) {
        return int(openDataFilter(c.window.owner, c.window.screenWidth));
    });
}

}  // namespace

void registerProgramWindows() {
    registerTrackEditing();
    registerToolWindows();
    registerEventLists();
    registerAudioTrackWindow();
    registerAudioMasterSettings();
    registerMenuCommands();
    registerBarCommands();
    registerStepRecording();
    registerRhythmEditor();
}
