/*
 * Carries out the menu commands for the event list and the statistics. For a list, the caller
 * builds a context, picks the track with eventListTrack and passes both to openEventList, which
 * accepts the null that eventListTrack may return. The list window lives on after the call, while
 * the statistics window ends with it.
 */
#include "views/EventListCommands.hpp"

#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/SecondaryWindows.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "sequence/IMidiTrack.hpp"
#include "views/EventListTexts.hpp"
#include "views/IEventList.hpp"
#include "views/IStats.hpp"
#include "views/ModalDialogs.hpp"

EventListContext eventListContextFrom(const SecondaryWindowContext& windows, EventListSet& lists) {
    EventListContext context;
    context.owner = windows.owner;
    context.wrapper = windows.wrapper;
    context.screenWidth = windows.screenWidth;
    context.modified = windows.modified;
    context.lists = &lists;
    IMidiTimerServices* transport = windows.transport;
    // The lambda copies the pointer, so it may outlive the windows struct but not the transport.
    // Without a transport it reports not busy.
    context.isBusy = [transport] {
        return transport && (transport->isPlaying() || transport->isRecording());
    };
    return context;
}

IMidiTrack* eventListTrack(const ISequence<IMidiTrack*>& sequence, int selectedPosition) {
    const std::size_t count = sequence.numberOfElements();
    // A negative selection turns into a huge unsigned number and fails the range test below,
    // giving null.
    const std::size_t position =
        ITrack::header()->format == 0 ? 1 : static_cast<std::size_t>(selectedPosition);
    if (position < 1 || position > count) return nullptr;
    return sequence.elementAtPosition(position);
}

IEventList* openEventList(const EventListContext& context, IMidiTrack* track) {
    if (!track || track->numberOfEvents() == 0) {
        IMessageBox box(context.owner);
        box.setTitle(kTrackIsEmptyTitle);
        box.show(kTrackIsEmptyText, IMessageBox::okButton | IMessageBox::moveable);
        return nullptr;
    }
    // The window deletes itself when it is closed.
    auto* list =
        new IEventList(kEventListId, IWindow::desktopWindow(), context.owner, context.wrapper,
                       context.screenWidth, context.modified, context.lists, context.isBusy);
    list->initializePart();
    list->showEvents(track);
    list->show();
    return list;
}

// The window is a local object, so the modal run must be over before this returns.
void openSequenceStatistics(IWindow* owner, const ISequence<IMidiTrack*>& sequence) {
    IStats stats(kStatsId, IWindow::desktopWindow(), owner, sequence);
    stats.initializePart();
    runModalDialog(stats);
}
