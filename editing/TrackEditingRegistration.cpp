/*
 * Fills two tables that the main window opens its windows from. The Track Edit window goes in as a
 * factory that returns a new window, owned by the caller. The three modal dialogs go in as
 * captureless functions that build, show and destroy a dialog within one call. Unregistering
 * empties both places again.
 */
#include "editing/TrackEditingRegistration.hpp"

#include "editing/IMergeTracks.hpp"
#include "editing/IRechannel.hpp"
#include "editing/ITrackCopy.hpp"
#include "editing/ITrackEdit.hpp"
#include "editing/TrackEditIds.hpp"
#include "mainwin/TrackDialogs.hpp"

namespace {

// Builds the dialog on the stack, so it is gone when the result returns. Args are forwarded, so an
// int& such as target reaches the constructor as the caller's own variable, not a copy.
template <class Dialog, class... Args>
int runModal(Args&&... args) {
    Dialog dialog(std::forward<Args>(args)..., Dialog::defaultFramingSpec(), Dialog::defaultStyle(),
                  Dialog::defaultTitle());
    dialog.initializePart();
    return int(dialog.showModally());
}

}  // namespace

void registerTrackEditing() {
    SecondaryWindowRegistry::registerFactory(
        SecondaryWindowKind::trackEdit,
        [](const SecondaryWindowContext& c) -> std::unique_ptr<ISecondaryWindow> {
            auto window = std::make_unique<ITrackEdit>(
                c.trackGrid, c.wrapper, c.sequence, c.modified, c.screenWidth, kTrackEditId,
                IWindow::desktopWindow(), c.owner, ITrackEdit::defaultFramingSpec(),
                ITrackEdit::defaultStyle(), ITrackEdit::defaultTitle());
            window->initializePart();
            // Set on the finished window, after initializePart and before the caller gets it.
            window->setEventLists(c.eventLists);
            return window;
        });
    TrackDialogsStruct& dialogs = trackDialogs();
    dialogs.trackCopy = [](IWindow* owner, int highest, int& target) {
        return runModal<ITrackCopy>(kTrackDialogId, IWindow::desktopWindow(), owner, highest,
                                    target);
    };
    dialogs.rechannel = [](IWindow* owner, int current, int& channel) {
        return runModal<IRechannel>(kTrackDialogId, IWindow::desktopWindow(), owner, current,
                                    channel);
    };
    dialogs.mergeTracks = [](IWindow* owner, ISequence<IMidiTrack*>* sequence, int screenWidth) {
        return runModal<IMergeTracks>(kMergeTracksId, IWindow::desktopWindow(), owner, sequence,
                                      screenWidth);
    };
}

void unregisterTrackEditing() {
    SecondaryWindowRegistry::unregisterFactory(SecondaryWindowKind::trackEdit);
    // Resets the whole table, not just the three entries set above.
    trackDialogs() = TrackDialogsStruct();
}
