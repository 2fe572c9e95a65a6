#pragma once
// The event list's rows for the list box: the index a load built, written out as text only
// for the rows the box draws or reads. GUI thread.

#include <memory>

#include "platform/ui/IListBoxRowSource.hpp"
#include "sequence/EventListRows.hpp"

class IMidiTrack;

class EventListRowSource : public IListBoxRowSource {
  public:
    explicit EventListRowSource(const IMidiTrack* track) : m_track(track) {}

    void setRows(std::shared_ptr<EventListRows> rows, EventListTimeBase timeBase);
    void clear();
    // The track lets go (deleted or replaced): no row is shown or read again.
    void forgetTrack();

    unsigned long rowCount() const override;
    IString rowText(unsigned long index) const override;
    // The event's position in the track, 0 outside the rows.
    std::size_t positionOf(unsigned long index) const;
    // The row's time as the editor's Time fields read it.
    IString timeText(unsigned long index) const;

  private:
    const IMidiTrack* m_track;
    std::shared_ptr<EventListRows> m_rows;
    EventListTimeBase m_timeBase;
};
