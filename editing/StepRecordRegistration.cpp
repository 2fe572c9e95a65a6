/*
 * Ties a menu command to the step-record window: registering stores runStepRecord under the item's
 * id, and running it builds the window on the stack, shows it modally and hands its result back as
 * the command's result.
 */
#include "editing/StepRecordRegistration.hpp"

#include "editing/IStepRecord.hpp"
#include "editing/StepRecordTexts.hpp"
#include "mainwin/MenuCommandRegistry.hpp"
#include "resources/MainWindowIds.hpp"

namespace {

// The main window has refused the command already when no track is marked.
int runStepRecord(const MenuCommandContext& c) {
    if (!c.track) return 0;
    IStepRecord window(kStepRecordId, IWindow::desktopWindow(), c.window.owner, c.window.wrapper,
                       c.track, c.window.screenWidth);
    window.initializePart();
    return int(window.showModally());
}

}  // namespace

void registerStepRecording() {
    MenuCommandRegistry::registerCommand(kStepRecordItem, runStepRecord);
}

void unregisterStepRecording() {
    MenuCommandRegistry::unregisterCommand(kStepRecordItem);
}
