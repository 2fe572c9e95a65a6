#include "editing/RhythmEditorRegistration.hpp"

#include "editing/DrumGridConstants.hpp"
#include "editing/IDrumGridEditor.hpp"
#include "mainwin/MenuCommandRegistry.hpp"
#include "resources/MainWindowIds.hpp"

IDrumGridEditor* openRhythmEditor(const SecondaryWindowContext& context,
                                  const DrumListAccess& drumLists) {
    auto* editor =
        new IDrumGridEditor(kDrumGridEditorId, IWindow::desktopWindow(), context.owner,
                            context.transport, context.sequence, context.wrapper, context.modified,
                            context.screenWidth, context.transportUsers, drumLists);
    editor->initializePart();
    editor->show();
    return editor;
}

void registerRhythmEditor(const DrumListAccess& drumLists) {
    MenuCommandRegistry::registerCommand(kRhythmItem, [drumLists](const MenuCommandContext& c) {
        openRhythmEditor(c.window, drumLists);
        return 0;
    });
}

void unregisterRhythmEditor() {
    MenuCommandRegistry::unregisterCommand(kRhythmItem);
}
