/*
 * Passes track changes on to the open event lists and registers the menu command that opens a new
 * one. A change with no track named is spread to the tracks that have a list open.
 */
#include "views/MainWindowEventLists.hpp"

#include <algorithm>
#include <vector>

#include "mainwin/MenuCommandRegistry.hpp"
#include "resources/MainWindowIds.hpp"
#include "views/EventListCommands.hpp"
#include "views/IEventList.hpp"

namespace {

// The tracks of the open lists; null stands for all of them.
std::vector<const IMidiTrack*> tracksMeant(const EventListSet& set, const IMidiTrack* track) {
    // A named track is passed on even if no list shows it.
    if (track) return {track};
    std::vector<const IMidiTrack*> tracks;
    // Lists without a track are skipped, and two lists on one track yield it once, so the set is
    // told once per track.
    for (const IEventList* list : set.lists())
        if (list->track() && std::find(tracks.begin(), tracks.end(), list->track()) == tracks.end())
            tracks.push_back(list->track());
    return tracks;
}

}  // namespace

void MainWindowEventLists::trackAboutToChange(const IMidiTrack* track) {
    for (const IMidiTrack* meant : tracksMeant(m_set, track)) m_set.trackAboutToChange(meant);
}

void MainWindowEventLists::trackChanged(const IMidiTrack* track) {
    for (const IMidiTrack* meant : tracksMeant(m_set, track)) m_set.trackChanged(meant);
}

void registerEventLists() {
    EventListsRegistry::registerFactory([] { return std::make_unique<MainWindowEventLists>(); });
    // The main window has checked the selection and that the track holds events.
    MenuCommandRegistry::registerCommand(kEventListItem, [](const MenuCommandContext& c) {
        // The cast gives null when the window has no keeper or one of another type, and the
        // command then does nothing.
        auto* lists = dynamic_cast<MainWindowEventLists*>(c.window.eventLists);
        if (lists) openEventList(eventListContextFrom(c.window, lists->set()), c.track);
        return 0;
    });
}

void unregisterEventLists() {
    MenuCommandRegistry::unregisterCommand(kEventListItem);
    EventListsRegistry::registerFactory(nullptr);
}
