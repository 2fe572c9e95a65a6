// The track's own row of the track grid.

#include "sequence/IMidiTrack.hpp"
#include "sequence/TrackRowSink.hpp"

void IMidiTrack::showCell(int column, const IString& text) const {
    if (!m_grid) return;
    const int row = gridRow();
    // A grid not yet grown to this track (or one of another shape) is left alone.
    if (row < 1 || row > m_grid->rowCount() || column < 1 || column > m_grid->columnCount()) return;
    m_grid->setCellText(row, column, text);
}
