#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ControlTestSupport.hpp"
#include "platform/ui/IGroupBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IScreenshot.hpp"

using controltest::settle;
using controltest::Stage;

namespace {

struct Filled {
    Filled(ISetCanvas& canvas, int count) {
        for (int i = 0; i < count; ++i) {
            children.push_back(std::make_unique<IPushButton>(30 + i, &canvas, &canvas));
            children.back()->setText(IString("B") + IString(i + 1));
            children.back()->setMinimumSize(ISize(60, 24));
        }
        settle();
    }
    IRectangle at(int i) const { return children[i]->rect(); }
    std::vector<std::unique_ptr<IPushButton>> children;
};

// Left and top edge of a child in its canvas, measured from the canvas's top.
struct Place {
    int left;
    int fromTop;
};
Place placeOf(const ISetCanvas& canvas, const IRectangle& r) {
    return {r.left(), canvas.size().height() - r.top()};
}

}  // namespace

// Children are dealt out over the decks in turn, pad between them and margin at the edges:
// horizontal decks are rows, vertical decks columns.
TEST(ISetCanvas, DealsChildrenOverDecksWithPadAndMargin) {
    struct Case {
        ISetCanvas::DeckOrientation orientation;
        unsigned long decks;
        int child;
        int column, row;  // of the expected cell
    } cases[] = {
        {ISetCanvas::horizontal, 1, 3, 3, 0}, {ISetCanvas::horizontal, 2, 1, 0, 1},
        {ISetCanvas::horizontal, 2, 4, 2, 0}, {ISetCanvas::horizontal, 3, 4, 1, 1},
        {ISetCanvas::vertical, 1, 3, 0, 3},   {ISetCanvas::vertical, 2, 1, 1, 0},
        {ISetCanvas::vertical, 2, 4, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "decks " << c.decks << " child " << c.child);
        Stage stage(ISize(600, 400));
        ISetCanvas canvas(20, &stage.canvas, &stage.canvas,
                          IRectangle(IPoint(0, 0), ISize(600, 400)));
        canvas.setDeckOrientation(c.orientation).setDeckCount(c.decks);
        canvas.setPad(ISize(2, 3)).setMargin(ISize(5, 7));
        Filled filled(canvas, 6);
        Place p = placeOf(canvas, filled.at(c.child));
        IRectangle first = filled.at(0);
        EXPECT_EQ(placeOf(canvas, first).left, 5);
        EXPECT_EQ(placeOf(canvas, first).fromTop, 7);
        EXPECT_EQ(p.left, 5 + c.column * (first.width() + 2));
        EXPECT_EQ(p.fromTop, 7 + c.row * (first.height() + 3));
    }
}

// A child removed later closes its gap: the layout follows the canvas's children.
TEST(ISetCanvas, FollowsRemovedChildren) {
    Stage stage(ISize(600, 400));
    ISetCanvas canvas(20, &stage.canvas, &stage.canvas, IRectangle(IPoint(0, 0), ISize(600, 400)));
    Filled filled(canvas, 3);
    int secondLeft = filled.at(1).left();
    int thirdLeft = filled.at(2).left();
    filled.children.erase(filled.children.begin());
    settle();
    EXPECT_EQ(filled.at(0).left(), canvas.margin().width());
    EXPECT_EQ(filled.at(1).left(), secondLeft);
    EXPECT_LT(filled.at(1).left(), thirdLeft);
}

// A group box is a set canvas under a title: its children sit below the title.
TEST(IGroupBox, ChildrenSitBelowTheTitle) {
    Stage stage(ISize(300, 200));
    IGroupBox group(20, &stage.canvas, &stage.canvas, IRectangle(IPoint(0, 0), ISize(300, 200)));
    group.setText("~Options");
    group.setMargin(ISize(2, 2));
    Filled filled(group, 2);
    EXPECT_EQ(group.text(), "~Options");
    EXPECT_GT(group.size().height() - filled.at(0).top(), 2 + 5);
    saveScreenshotIfRequested(stage.frame, "control-group-box");
}

// In a multi-cell canvas a group box takes the room its children need, once they are laid
// out, so the dialogs can place groups by cells.
TEST(IGroupBox, SizesItsCellToItsChildren) {
    Stage stage(ISize(500, 400));
    IMultiCellCanvas cells(20, &stage.canvas, &stage.canvas,
                           IRectangle(IPoint(0, 0), ISize(500, 400)));
    IGroupBox range(21, &cells, &cells);
    range.setText("Range");
    range.setDeckOrientation(ISetCanvas::vertical).setDeckCount(2);
    Filled filled(range, 6);
    cells.addToCell(&range, 2, 2);
    settle();
    IRectangle last = filled.at(5);
    EXPECT_GE(range.size().width(), last.right() + range.margin().width());
    EXPECT_GE(range.size().height(), 3 * last.height());
    EXPECT_EQ(range.rect().left(), IMultiCellCanvas::defaultCellSize);
    EXPECT_EQ(stage.canvas.size().height() - range.rect().top(), IMultiCellCanvas::defaultCellSize);
}
