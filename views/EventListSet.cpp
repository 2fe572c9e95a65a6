/*
 * Keeps plain pointers to the open lists, without owning them, and forwards each track or
 * transport event to the lists it concerns. Closing goes through closeWhere, because trackGone
 * changes the set during the walk.
 */
#include "views/EventListSet.hpp"

#include <algorithm>

#include "views/IEventList.hpp"

EventListSet::~EventListSet() {
    sequenceReplaced();
}

void EventListSet::add(IEventList* list) {
    // Adding a list twice has no effect, so it gets each notice once.
    if (std::find(m_lists.begin(), m_lists.end(), list) == m_lists.end()) m_lists.push_back(list);
}

void EventListSet::remove(IEventList* list) {
    m_lists.erase(std::remove(m_lists.begin(), m_lists.end(), list), m_lists.end());
}

void EventListSet::sequenceReplaced() {
    // With all true the track is not compared, so null here stands for no particular track.
    closeWhere(nullptr, true);
}

void EventListSet::trackDeleted(const IMidiTrack* track) {
    closeWhere(track, false);
}

void EventListSet::closeWhere(const IMidiTrack* track, bool all) {
    // trackGone destroys the list, which leaves the set: walk a copy.
    const std::vector<IEventList*> lists = m_lists;
    for (IEventList* list : lists)
        if (all || list->track() == track) list->trackGone();
}

void EventListSet::trackAboutToChange(const IMidiTrack* track, const IEventList* except) {
    // This walks m_lists itself: stopLoading must not add or remove a list, or the loop's
    // iterators become invalid.
    for (IEventList* list : m_lists)
        if (list != except && list->track() == track) list->stopLoading();
}

void EventListSet::trackChanged(const IMidiTrack* track, const IEventList* except) {
    for (IEventList* list : m_lists)
        if (list != except && list->track() == track) list->trackChanged();
}

void EventListSet::setBusy(bool busy) {
    for (IEventList* list : m_lists) list->setBusy(busy);
}
