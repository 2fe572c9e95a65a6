// The track's own row of the track grid.

#include "sequence/IMidiTrack.hpp"
#include "sequence/TrackRowSink.hpp"

void IMidiTrack::showCell(int column, const IString& text) {
    if (!m_grid) {
        if (column >= 1 && column < static_cast<int>(m_heldCells.size())) {
            m_heldCells[static_cast<std::size_t>(column)] = text;
            m_heldColumns = static_cast<std::uint16_t>(m_heldColumns | (1u << column));
        }
        return;
    }
    const int row = gridRow();
    // A grid not yet grown to this track (or one of another shape) is left alone.
    if (row < 1 || row > m_grid->rowCount() || column < 1 || column > m_grid->columnCount()) return;
    m_grid->setCellText(row, column, text);
}

void IMidiTrack::attach(TrackRowSink* grid, TrackMidiPorts* wrapper) {
    m_grid = grid;
    m_wrapper = wrapper;
    for (int column = 1; column < static_cast<int>(m_heldCells.size()); ++column)
        if (m_heldColumns & (1u << column))
            showCell(column, m_heldCells[static_cast<std::size_t>(column)]);
    m_heldCells.fill(IString());
    m_heldColumns = 0;
}

void IMidiTrack::sendSettings() {
    if (trackNumber() != 1 && channel() >= 0 && channel() <= 15)
        sendBankAndProgram(m_readBank, m_readProgram);
}
