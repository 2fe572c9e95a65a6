/*
 * Gives the list box its text on demand from a shared row index, the track and a time base. Each
 * read is checked against rowCount, which is 0 while the rows or the track are absent, so that one
 * test guards both pointers.
 */
#include "views/EventListRowSource.hpp"

#include "sequence/IMidiTrack.hpp"

void EventListRowSource::setRows(std::shared_ptr<EventListRows> rows, EventListTimeBase timeBase) {
    m_rows = std::move(rows);
    m_timeBase = std::move(timeBase);
}

void EventListRowSource::clear() {
    // The track is kept, so a later setRows shows rows again; after forgetTrack it would not.
    m_rows.reset();
}

void EventListRowSource::forgetTrack() {
    m_track = nullptr;
    m_rows.reset();
}

unsigned long EventListRowSource::rowCount() const {
    return m_rows && m_track ? m_rows->size() : 0;
}

IString EventListRowSource::rowText(unsigned long index) const {
    if (index >= rowCount()) return IString();
    return m_track->eventRowText((*m_rows)[index], m_timeBase);
}

std::size_t EventListRowSource::positionOf(unsigned long index) const {
    return index < rowCount() ? (*m_rows)[index].position : 0;
}

IString EventListRowSource::timeText(unsigned long index) const {
    if (index >= rowCount()) return IString();
    return IMidiTrack::eventPositionText((*m_rows)[index].tick, m_timeBase);
}
