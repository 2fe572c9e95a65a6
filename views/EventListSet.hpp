#pragma once
// The event lists the main window has open. Each list leaves the set when it is destroyed;
// the set tells them of what happens to their tracks. GUI thread.

#include <vector>

class IEventList;
class IMidiTrack;

class EventListSet {
  public:
    EventListSet() = default;
    EventListSet(const EventListSet&) = delete;
    EventListSet& operator=(const EventListSet&) = delete;
    ~EventListSet();  // closes what is still open

    void add(IEventList* list);
    void remove(IEventList* list);
    std::size_t count() const { return m_lists.size(); }
    const std::vector<IEventList*>& lists() const { return m_lists; }

    // The sequence was replaced (new, read, converted): every list closes.
    void sequenceReplaced();
    // The track was deleted: its lists close.
    void trackDeleted(const IMidiTrack* track);
    // Before and after a change of the track by anyone but except.
    void trackAboutToChange(const IMidiTrack* track, const IEventList* except = nullptr);
    void trackChanged(const IMidiTrack* track, const IEventList* except = nullptr);
    // The transport started (true) or stopped.
    void setBusy(bool busy);

  private:
    void closeWhere(const IMidiTrack* track, bool all);
    std::vector<IEventList*> m_lists;
};
