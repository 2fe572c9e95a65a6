/*
 * Opens the modal windows for quantize, copy, paste, cut, the scrap viewer and the data filter.
 * The track commands share one path: workingTrack checks the context and shows a notice on
 * refusal, then the window is built, initialized and passed to runModally. A refused command
 * returns 0 without opening its window; otherwise the caller gets the window's own result.
 * Commands that can change a track also raise the context's modified flag when that result is 1.
 */
#include "editing/BarEditWindows.hpp"

#include <memory>

#include "editing/BarDialogParts.hpp"
#include "editing/BarEditCommands.hpp"
#include "editing/BarEditTexts.hpp"
#include "editing/ICopy.hpp"
#include "editing/ICut.hpp"
#include "editing/IDataFilter.hpp"
#include "editing/IPaste.hpp"
#include "editing/IQuantize.hpp"
#include "editing/IScrapViewer.hpp"
#include "sequence/IMidiTrack.hpp"

namespace {

// The working track, or null after the notice.
IMidiTrack* workingTrack(const BarCommandContextStruct& c, BarCommand command) {
    static const ILinkedSequence<CEvent> kNoScrap;
    static const ISequence<IMidiTrack*> kNoTracks;
    const BarCommandCheckStruct check =
        checkBarCommand(command, c.sequence ? *c.sequence : kNoTracks, c.selectedRow, c.format,
                        c.scrapBuffer ? *c.scrapBuffer : kNoScrap);
    if (!check.track) showNotice(c.owner, check.notice, kProgramTitle);
    return check.track;
}

template <class Window>
unsigned long runModally(std::unique_ptr<Window> window, int* modified, bool marks) {
    // The unique_ptr owns the window, so the window deleting itself on closing would free it
    // twice.
    window->setAutoDeleteObject(false);
    const unsigned long result = window->showModally();
    // The flag is only raised here, never cleared, so a cancelled dialog keeps an earlier change
    // on record.
    if (result == 1 && marks && modified) *modified = 1;
    return result;
}

}  // namespace

unsigned long quantizeTrack(const BarCommandContextStruct& c) {
    IMidiTrack* track = workingTrack(c, BarCommand::quantize);
    if (!track) return 0;
    // c.sequence can be used unchecked, because workingTrack finds no track in a null sequence.
    // The window also gets the first track, which may be the working track itself.
    auto window = std::make_unique<IQuantize>(kQuantizeId, IWindow::desktopWindow(), c.owner, track,
                                              c.sequence->elementAtPosition(1), c.screenWidth);
    window->initializePart();
    return runModally(std::move(window), c.modified, true);
}

unsigned long copyBarsCommand(const BarCommandContextStruct& c) {
    IMidiTrack* track = workingTrack(c, BarCommand::copy);
    if (!track) return 0;
    auto window = std::make_unique<ICopy>(kCopyId, IWindow::desktopWindow(), c.owner,
                                          track->lastBar(), track, c.scrapBuffer, c.screenWidth);
    window->initializePart();
    // Copying alters only the scrap buffer, so modified stays untouched even on result 1.
    return runModally(std::move(window), c.modified, false);
}

unsigned long pasteCommand(const BarCommandContextStruct& c) {
    IMidiTrack* track = workingTrack(c, BarCommand::paste);
    if (!track) return 0;
    // The scrap buffer is neither null nor empty at this point, since workingTrack has refused
    // both cases.
    auto window = std::make_unique<IPaste>(kPasteId, IWindow::desktopWindow(), c.owner, track,
                                           c.scrapBuffer, c.screenWidth);
    window->initializePart();
    return runModally(std::move(window), c.modified, true);
}

// Only the value 1 selects delete; any other flag means cut. Both use the same window and id.
unsigned long cutBarsCommand(const BarCommandContextStruct& c, int deleteFlag) {
    IMidiTrack* track = workingTrack(c, deleteFlag == 1 ? BarCommand::deleteBars : BarCommand::cut);
    if (!track) return 0;
    auto window = std::make_unique<ICut>(kCutId, IWindow::desktopWindow(), c.owner,
                                         track->lastBar(), track, c.scrapBuffer, c.screenWidth);
    window->initializePart();
    // Delete mode is switched on after initializePart has run and before the window is shown.
    if (deleteFlag == 1) window->setDeleteMode();
    return runModally(std::move(window), c.modified, true);
}

unsigned long showScrapBuffer(IWindow* owner, ILinkedSequence<CEvent>* scrapBuffer,
                              int screenWidth) {
    // Null and empty buffers get the same notice. No track has to be selected for this command.
    if (!scrapBuffer || scrapBuffer->isEmpty()) {
        showNotice(owner, kScrapEmptyText, kProgramTitle);
        return 0;
    }
    auto window = std::make_unique<IScrapViewer>(kScrapViewerId, IWindow::desktopWindow(), owner,
                                                 scrapBuffer, screenWidth);
    window->initializePart();
    return runModally(std::move(window), nullptr, false);
}

// Unlike runDataFilter, this returns the dialog's result and leaves the owner's focus and
// repainting alone.
unsigned long openDataFilter(IWindow* owner, int screenWidth) {
    auto window =
        std::make_unique<IDataFilter>(kDataFilterId, IWindow::desktopWindow(), owner, screenWidth);
    window->initializePart();
    return runModally(std::move(window), nullptr, false);
}
