#include <gtest/gtest.h>

#include <thread>

#include "mainwin/ICellEntryField.hpp"
#include "platform/base/IException.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IUserInput.hpp"
#include "tests/mainwin/GridTestWindow.hpp"

using Cmd = GridCommand;

// The 33 x 12 grid takes the track grid's minimum size and draws; a picture is saved on request.
TEST(ICellGrid, TrackGridMinimumSizeAndPicture) {
    GridTestWindow w("Track Grid");
    EXPECT_EQ(w.grid->minimumSize(), ISize(695, 18 * 33));
    EXPECT_GE(w.grid->size().width(), 695);
    saveScreenshotIfRequested(w.frame, "cell-grid-33x12");
    EXPECT_EQ(w.grid->cellAt(1, 12)->rect().right(), 693);
}

// A real click on a cell posts 0x1096 with its row and column to the owner.
TEST(ICellGrid, ClickPostsToOwner) {
    GridTestWindow w;
    IUserInput::click(*w.grid, w.centreOf(5, 3));
    w.settle();
    ASSERT_EQ(w.recorder.commands.size(), 1u);
    EXPECT_EQ(w.recorder.commands[0].id(), 0x1096);
    EXPECT_EQ(w.recorder.commands[0].row(), 5);
    EXPECT_EQ(w.recorder.commands[0].column(), 3);
    EXPECT_EQ(w.recorder.commands[0].p2 & 0xFFFF, 0u);
    EXPECT_EQ(w.grid->currentRow(), 5);
}

// A double click posts 0x1097 and never starts editing.
TEST(ICellGrid, DoubleClickPostsAndDoesNotEdit) {
    GridTestWindow w;
    w.grid->setEditable(1, 3, CellEntryFlag::digits);
    IUserInput::doubleClick(*w.grid, w.centreOf(7, 9));
    w.settle();
    ASSERT_FALSE(w.recorder.commands.empty());
    EXPECT_EQ(w.recorder.commands.back().id(), 0x1097);
    EXPECT_EQ(w.recorder.commands.back().row(), 7);
    EXPECT_EQ(w.recorder.commands.back().column(), 9);
    // The first click of the pair already opened the edit; the double click adds none.
    int edits = 0;
    for (auto& c : w.recorder.commands) edits += c.id() == 0x1096;
    EXPECT_EQ(edits, 1);
}

// A click outside every cell posts nothing and starts no edit.
TEST(ICellGrid, ClickOutsidePostsNothing) {
    GridTestWindow w;
    w.grid->setEditable(1, 3, CellEntryFlag::digits);
    IUserInput::click(*w.grid, IPoint(2, 2));
    w.settle();
    EXPECT_TRUE(w.recorder.commands.empty());
    EXPECT_FALSE(w.grid->isEditing());
}

// Typing into the drum grid's field keeps three digits; Enter writes the text into the
// cell, hides the field and posts 0x1098.
TEST(ICellGrid, EditThroughRealField) {
    GridTestWindow w;
    w.grid->setEditable(1, 3, CellEntryFlag::digits);
    IUserInput::click(*w.grid, w.centreOf(4, 6));
    w.settle();
    ASSERT_TRUE(w.grid->isEditing());
    EXPECT_EQ(w.grid->entryField()->rect(), w.grid->cellAt(4, 6)->rect());
    IUserInput::typeText(*w.grid->entryField(), "1a-279");
    EXPECT_EQ(w.grid->entryField()->text(), "127");
    saveScreenshotIfRequested(w.frame, "cell-grid-editing");
    IUserInput::pressKey(*w.grid->entryField(), IKeyboardEvent::newLine);
    w.settle();
    EXPECT_EQ(w.grid->cellText(4, 6), "127");
    EXPECT_FALSE(w.grid->isEditing());
    ASSERT_EQ(w.recorder.commands.size(), 2u);
    EXPECT_EQ(w.recorder.commands[1].p1, 0x1098u);
    EXPECT_EQ(w.recorder.commands[1].p2, 0u);
}

// A click on another cell while an edit is open ends that edit first, keeping the text.
TEST(ICellGrid, ClickElsewhereEndsOpenEdit) {
    GridTestWindow w;
    w.grid->setEditable(1, 3, CellEntryFlag::digits);
    IUserInput::click(*w.grid, w.centreOf(2, 3));
    IUserInput::typeText(*w.grid->entryField(), "45");
    IUserInput::click(*w.grid, w.centreOf(6, 3));
    w.settle();
    EXPECT_EQ(w.grid->cellText(2, 3), "45");
    EXPECT_TRUE(w.grid->isEditing());
    EXPECT_EQ(w.grid->entryField()->rect(), w.grid->cellAt(6, 3)->rect());
    ASSERT_EQ(w.recorder.commands.size(), 3u);
    EXPECT_EQ(w.recorder.commands[0].id(), 0x1096);
    EXPECT_EQ(w.recorder.commands[1].id(), 0x1098);
    EXPECT_EQ(w.recorder.commands[2].row(), 6);
}

// On a read-only editable grid a click posts 0x1096 and starts no edit; beginEdit still does.
TEST(ICellGrid, ReadOnlyClickStartsNoEdit) {
    GridTestWindow w;
    w.grid->setEditable(1, 3, CellEntryFlag::digits).setReadOnly(1);
    IUserInput::click(*w.grid, w.centreOf(3, 3));
    w.settle();
    ASSERT_EQ(w.recorder.commands.size(), 1u);
    EXPECT_FALSE(w.grid->isEditing());
    w.grid->beginEdit();
    EXPECT_TRUE(w.grid->isEditing());
}

// Enter ends the edit of the field's own grid, even when another grid's field was made later.
TEST(ICellGrid, EnterEndsOwnGridsEdit) {
    GridTestWindow first("First");
    GridTestWindow second("Second");
    first.grid->setEditable(1, 3, CellEntryFlag::digits);
    second.grid->setEditable(1, 3, CellEntryFlag::digits);
    second.grid->cellAt(3, 3)->setText("keep");
    IUserInput::click(*second.grid, second.centreOf(3, 3));
    IUserInput::click(*first.grid, first.centreOf(3, 3));
    first.grid->entryField()->setText("9");
    IUserInput::pressKey(*first.grid->entryField(), IKeyboardEvent::enter);
    EXPECT_EQ(first.grid->cellText(3, 3), "9");
    EXPECT_FALSE(first.grid->isEditing());
    EXPECT_TRUE(second.grid->isEditing());
    EXPECT_EQ(second.grid->cellText(3, 3), "keep");
}

// endEdit without an open edit leaves the cell's text alone and posts nothing.
TEST(ICellGrid, EndEditWithoutEditChangesNothing) {
    GridTestWindow w;
    w.grid->setEditable(1, 3, CellEntryFlag::digits);
    IUserInput::click(*w.grid, w.centreOf(2, 2));
    w.grid->entryField()->hide();
    w.grid->setCellText(2, 2, "x");
    w.grid->endEdit();
    w.settle();
    EXPECT_EQ(w.grid->cellText(2, 2), "x");
    EXPECT_EQ(w.recorder.commands.size(), 1u);
}

// setColumnBackground leaves cells with the colour lock 1 unchanged.
TEST(ICellGrid, ColumnColourSkipsLockedCells) {
    GridTestWindow w;
    w.grid->cellAt(5, 2)->setColorLocked(1);
    w.grid->setColumnBackground(2, IColor::red);
    IColor locked, open;
    w.grid->cellBackground(locked, 5, 2);
    w.grid->cellBackground(open, 6, 2);
    EXPECT_EQ(locked, IColor(IColor::white));
    EXPECT_EQ(open, IColor(IColor::red));
}

// removeRow on the window lays the grid out again: the rows below move up at once.
TEST(ICellGrid, RemoveRowMovesRowsUp) {
    GridTestWindow w;
    IRectangle fifth = w.grid->cellAt(5, 1)->rect();
    w.grid->removeRow(5);
    EXPECT_EQ(w.grid->rowCount(), 32);
    EXPECT_EQ(w.grid->cellText(5, 1), "5");
    EXPECT_EQ(w.grid->cellAt(5, 1)->rect(), fifth);
    EXPECT_EQ(w.grid->minimumSize(), ISize(695, 18 * 32));
    EXPECT_THROW(w.grid->cellText(33, 1), IPositionInvalid);
}

// A cell text set from a worker thread arrives on the GUI thread.
TEST(ICellGrid, CellTextFromWorkerThread) {
    GridTestWindow w;
    std::thread worker([&] { w.grid->setCellText(9, 3, "from worker"); });
    worker.join();
    w.settle();
    EXPECT_EQ(w.grid->cellText(9, 3), "from worker");
}
