/*
 * Connects the rhythm editor to the menu command and reports each editor's opening and end to two
 * optional hooks. The command runs openRhythmEditor, which builds, initialises and shows an editor
 * before the opened hook sees it; rhythmEditorEnded passes on the end. The hooks are shared by all
 * editors, and setting them replaces both.
 */
#include "editing/RhythmEditorRegistration.hpp"

#include "editing/DrumGridConstants.hpp"
#include "editing/IDrumGridEditor.hpp"
#include "mainwin/MenuCommandRegistry.hpp"
#include "resources/MainWindowIds.hpp"
#include "settings/DrumLists.hpp"
#include "settings/IDrumMapper.hpp"

namespace {
// A static inside the function is built on first use, so the hook exists however early it is set.
std::function<void(IDrumGridEditor*)>& observer() {
    static std::function<void(IDrumGridEditor*)> hook;
    return hook;
}
std::function<void(IDrumGridEditor*)>& endObserver() {
    static std::function<void(IDrumGridEditor*)> hook;
    return hook;
}
}  // namespace

void setRhythmEditorObserver(std::function<void(IDrumGridEditor*)> opened,
                             std::function<void(IDrumGridEditor*)> ended) {
    observer() = std::move(opened);
    endObserver() = std::move(ended);
}

void rhythmEditorEnded(IDrumGridEditor* editor) {
    // An empty std::function throws when called, hence the test.
    if (endObserver()) endObserver()(editor);
}

IDrumGridEditor* openRhythmEditor(const SecondaryWindowContext& context,
                                  const DrumListAccess& drumLists) {
    auto* editor =
        new IDrumGridEditor(kDrumGridEditorId, IWindow::desktopWindow(), context.owner,
                            context.transport, context.sequence, context.wrapper, context.modified,
                            context.screenWidth, context.transportUsers, drumLists);
    // The event lists are handed over before initializePart and show, so the editor has them when
    // it builds its contents.
    editor->setEventLists(context.eventLists);
    editor->initializePart();
    editor->show();
    if (observer()) observer()(editor);
    return editor;
}

DrumListAccess programDrumLists() {
    DrumListAccess access;
    access.gridNames = gridDrumNames;
    access.showDrumMapper = showDrumMapper;
    return access;
}

void registerRhythmEditor(const DrumListAccess& drumLists) {
    // Captured by value, because the command outlives the argument, which may be the temporary
    // default.
    MenuCommandRegistry::registerCommand(kRhythmItem, [drumLists](const MenuCommandContext& c) {
        openRhythmEditor(c.window, drumLists);
        return 0;
    });
}

void unregisterRhythmEditor() {
    MenuCommandRegistry::unregisterCommand(kRhythmItem);
}
