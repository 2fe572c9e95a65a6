#include <gtest/gtest.h>

#include "ControlTestSupport.hpp"
#include "platform/ui/IListBox.hpp"
#include "platform/ui/IListBoxDrawItemHandler.hpp"
#include "platform/ui/IListBoxRowSource.hpp"
#include "platform/ui/IScreenshot.hpp"

using controltest::Notes;
using controltest::settle;
using controltest::Stage;

namespace {

// A million rows made up on demand; counts how many texts were asked for.
class MillionRows : public IListBoxRowSource {
  public:
    unsigned long rows = 1000000;
    mutable unsigned long asked = 0;
    unsigned long rowCount() const override { return rows; }
    IString rowText(unsigned long index) const override {
        ++asked;
        return IString("Row ") + IString(index);
    }
};

// Draws each row as its number in the colours the box gives, and fixes the row height.
class RowPainter : public IListBoxDrawItemHandler {
  public:
    int drawn = 0, drawnSelected = 0;
    IColor lastFill;

  protected:
    bool measureItem(IListBoxMeasureItemEvent& event) override {
        event.setItemHeight(17);
        return true;
    }
    bool drawItem(IListBoxDrawItemEvent& event) override {
        ++drawn;
        IGraphicContext& gc = event.graphicContext();
        if (event.isSelected()) {
            ++drawnSelected;
            gc.setFillColor(event.listBox().highlightBackgroundColor());
            gc.setPenColor(event.listBox().highlightForegroundColor());
        }
        lastFill = gc.fillColor();
        gc.fillRectangle(event.itemRect());
        IString text = event.listBox().itemText(event.itemIndex());
        gc.drawText(text, IPoint(event.itemRect().left() + 2, event.itemRect().bottom() + 4));
        return true;
    }
};

}  // namespace

// A million rows are shown, scrolled to the end and selected there while only a few
// screens of row texts are ever made.
TEST(IListBoxRowSource, MillionRowsAskOnlyForWhatIsDrawn) {
    Stage stage;
    MillionRows source;
    IListBox box(10, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 10), ISize(220, 250)));
    box.setRowSource(&source);
    settle();
    EXPECT_EQ(box.count(), 1000000u);

    box.setTop(999990);
    settle();
    IUserInput::selectListRow(box, 999999);
    settle();
    EXPECT_EQ(box.selection(), 999999);
    EXPECT_EQ(box.itemText(999999), "Row 999999");
    EXPECT_LT(source.asked, 2000u);
}

// The draw handler fixes the one row height and draws every visible row, selected rows in
// the highlight colours; a change of the source shows after rowsChanged.
TEST(IListBoxRowSource, OwnerDrawnRowsInHighlightColours) {
    Stage stage;
    MillionRows source;
    source.rows = 40;
    IListBox box(10, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 10), ISize(220, 170)));
    RowPainter painter;
    painter.handleEventsFor(&box);
    box.setHighlightBackgroundColor(IColor::darkCyan);
    box.setHighlightForegroundColor(IColor::yellow);
    box.setRowSource(&source);
    settle();
    EXPECT_EQ(box.itemHeight(), 17);

    box.select(2);
    settle();
    saveScreenshotIfRequested(stage.frame, "control-owner-drawn-list");
    painter.drawn = painter.drawnSelected = 0;
    // A picture of the frame draws every visible row once.
    stage.frame.saveImage("/dev/null");
    EXPECT_GE(painter.drawn, 8);
    EXPECT_LE(painter.drawn, 40);
    EXPECT_EQ(painter.drawnSelected, 1);

    source.rows = 3;
    box.rowsChanged();
    settle();
    EXPECT_EQ(box.count(), 3u);
    EXPECT_EQ(box.selection(), IListBox::notFound);
}

// Rows appended by the source join the list and keep the selection.
TEST(IListBoxRowSource, InsertedRowsKeepSelection) {
    Stage stage;
    MillionRows source;
    source.rows = 10;
    IListBox box(10, &stage.canvas, &stage.canvas, IRectangle(IPoint(10, 10), ISize(220, 170)));
    box.setRowSource(&source);
    box.select(4);
    settle();
    Notes notes(box);
    source.rows = 15;
    box.rowsInserted(10, 5);
    settle();
    EXPECT_EQ(box.count(), 15u);
    EXPECT_EQ(box.selection(), 4);
    EXPECT_EQ(box.itemText(14), "Row 14");
    source.rows = 12;
    box.rowsRemoved(0, 3);
    settle();
    EXPECT_EQ(box.count(), 12u);
    EXPECT_EQ(box.selection(), 1);
}
