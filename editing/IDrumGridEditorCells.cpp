// The rhythm editor's grid: showing two bars, the preview, velocity entry, deletion, the
// cell menu and moving the view.

#include "editing/DrumGridConstants.hpp"
#include "editing/IDrumGridEditor.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "engine/wrapper/RealTimeMidiCalls.hpp"
#include "mainwin/ICellGrid.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/IStaticText.hpp"

namespace {

// A cell takes part in editing or deleting only when its row maps to a key and its column to a
// step; a zero from either lookup rules it out.
bool isStepCell(int row, int column) {
    return drumRowKey(row) != 0 && drumColumnStep(column) != 0;
}

}  // namespace

// Both loops start at 2, so row 1 and column 1 keep their contents. Column 1 must survive, because
// cellSelected reads the key to preview from its cell data.
void IDrumGridEditor::clearGrid() {
    for (int row = 2; row <= kDrumGridRows; ++row)
        for (int column = 2; column <= kDrumGridColumns; ++column) {
            if (drumColumnStep(column) == 0) continue;
            // An untouched cell is skipped without being redrawn. The test looks at text and data,
            // not at the background, so whatever fills a cell has to set one of those two or its
            // colour stays behind.
            if (m_grid->cellText(row, column).isEmpty() && m_grid->cellData(row, column).isEmpty())
                continue;
            m_grid->setCellBackground(row, column, IColor::white);
            m_grid->setCellText(row, column, "");
            m_grid->setCellData(row, column, "");
        }
}

// Writes the model's filled cells and touches no others, so clearGrid has to run first or the
// notes of the bars shown before would remain. The text is the velocity the user sees; the data is
// the note's position, which velocityEntered and deleteEvent hand back to the model.
void IDrumGridEditor::setupGrid() {
    for (const DrumCellStruct& cell : m_model.cells()) {
        m_grid->setCellBackground(cell.row, cell.column, kDrumFilledBackground);
        m_grid->setCellText(cell.row, cell.column, IString(cell.velocity).c_str());
        m_grid->setCellData(cell.row, cell.column, IString(cell.position).c_str());
    }
}

void IDrumGridEditor::showBars() {
    clearGrid();
    setupGrid();
}

void IDrumGridEditor::cellSelected(int row, int column) {
    if (m_grid->isEditing()) return;
    if (row < 2 || row > kDrumGridRows) return;
    if (column == 1) {
        previewKey(static_cast<int>(m_grid->cellData(row, 1).asInt()));
        return;
    }
    m_workRow = row;
    m_workColumn = column;
    beginCellEdit();
}

// The work cell must also be the grid's current cell, otherwise the edit would open in one place
// while its result was stored for another.
void IDrumGridEditor::beginCellEdit() {
    if (!isStepCell(m_workRow, m_workColumn) || m_grid->isEditing()) return;
    if (m_grid->currentRow() != m_workRow || m_grid->currentColumn() != m_workColumn) return;
    // The edit keeps its own pair of coordinates because showCellMenu overwrites the work cell
    // without asking whether an edit is open.
    m_editRow = m_workRow;
    m_editColumn = m_workColumn;
    m_grid->beginEdit();
}

void IDrumGridEditor::previewKey(int key) {
    // The range check comes before the narrowing to one byte: a key of 300 would otherwise turn
    // into 44 and sound the wrong note.
    if (!m_wrapper || key < 0 || key > 127) return;
    MidiMessageStruct on{};
    on.instance = m_wrapper->outputInstance();
    on.status = kDrumNoteOn;
    on.data1 = static_cast<std::uint8_t>(key);
    on.data2 = kDrumPreviewVelocity;
    rtmidiSend(&on, 1);
    // The note ends by itself: a drum module may hold a sound until its note-off.
    MidiMessageStruct off = on;
    // The copy keeps the instance and key of the note-on, so both messages concern the same note.
    // Only this one gets a time, counted from the wrapper's present time, so both can be sent at
    // once without waiting here.
    off.time = static_cast<std::uint32_t>(m_wrapper->currentTime()) + kDrumPreviewLengthMs;
    off.status = kDrumNoteOff;
    off.data2 = 0;
    rtmidiSend(&off, 1);
}

// A click on another cell ends the edit and makes that cell the current one before the
// notice arrives: the edit's own cell is the one kept when it began.
void IDrumGridEditor::velocityEntered() {
    const int row = m_editRow;
    const int column = m_editColumn;
    if (!isStepCell(row, column)) return;
    const DrumEntry entry = m_model.enterVelocity(row, column, m_grid->cellText(row, column),
                                                  m_grid->cellData(row, column));
    if (entry == DrumEntry::outOfRange) {
        IMessageBox box(this);
        box.setTitle(kInvalidNumberTitle);
        box.show(kVelocityRangeText,
                 IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
        // Wipes the refused text at once. If the model still has a note here, showBars below
        // writes its velocity and position back.
        m_grid->setCellBackground(row, column, IColor::white);
        m_grid->setCellText(row, column, "");
        m_grid->setCellData(row, column, "");
    }
    // Every cell shows its note again: positions move with each change, and a refused
    // entry leaves a filled cell as it was.
    showBars();
}

void IDrumGridEditor::showCellMenu() {
    const int column = m_grid->currentColumn();
    // Only the column is tested here; deleteEvent tests the row as well, through isStepCell,
    // before it acts on the work cell.
    if (column < 2 || drumColumnStep(column) == 0) return;
    m_workRow = m_grid->currentRow();
    m_workColumn = column;
    const IRectangle& cell = m_grid->cellAt(m_workRow, m_workColumn)->rect();
    // The menu opens half a width from the cell's left edge and half a height from its bottom
    // edge: left 100, width 20, bottom 40 and height 16 give the point (110, 48).
    m_cellMenu->show(IPoint(cell.left() + cell.width() / 2, cell.bottom() + cell.height() / 2));
}

void IDrumGridEditor::deleteEvent() {
    const int row = m_workRow, column = m_workColumn;
    if (!isStepCell(row, column)) return;
    IColor background;
    m_grid->cellBackground(background, row, column);
    // The background set by setupGrid tells a filled cell from an empty one. Without this test the
    // empty data of a blank cell would be converted to a number and passed on as a note position.
    if (background != kDrumFilledBackground) return;
    m_model.deleteNote(static_cast<int>(m_grid->cellData(row, column).asInt()));
    // The flag makes closePattern and offerToSaveBeforeExit ask about saving.
    m_model.setModified(true);
    showBars();
}

void IDrumGridEditor::nextBars() {
    m_model.nextBars();
    m_barsLabel->setText(m_model.barsLabel());
    showBars();
}

void IDrumGridEditor::previousBars() {
    // On false the label and the grid are left as they are, since the view has not moved.
    if (!m_model.previousBars()) {
        IMessageBox box(this);
        box.show(kBeginningReachedText,
                 IMessageBox::okButton | IMessageBox::informationIcon | IMessageBox::moveable);
        return;
    }
    m_barsLabel->setText(m_model.barsLabel());
    showBars();
}
