/*
 * Checks painted results by reading single pixels back from windows on a test stage. One test has
 * a paint handler draw a rounded box and samples its inside, its edges and its corners. The other
 * sets two static texts side by side on one parent and compares their backgrounds.
 */
#include <gtest/gtest.h>

#include "ControlTestSupport.hpp"
#include "platform/ui/IGraphicContext.hpp"
#include "platform/ui/IPaintHandler.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IStaticText.hpp"

using controltest::settle;
using controltest::Stage;

namespace {

class Box : public IPaintHandler {
  protected:
    bool paintWindow(IPaintEvent& event) override {
        IGraphicContext& gc = event.graphicContext();
        gc.setFillColor(IColor::paleGray).setPenColor(IColor::darkGray);
        // The far coordinates are exclusive: the box covers x 10 to 89 and y 10 to 39, which is
        // where the test looks for the frame.
        gc.drawRoundedRectangle(IRectangle(10, 10, 90, 40), 5, 7);
        return true;
    }
};

}  // namespace

// A rounded box is filled inside, framed along its straight edges on its outermost pixels,
// and leaves the very corners to the background.
TEST(IGraphicContext, RoundedRectangleFillsFramesAndRoundsCorners) {
    Stage stage(ISize(100, 50));
    ICanvas canvas(20, &stage.canvas, &stage.canvas, IRectangle(IPoint(0, 0), ISize(100, 50)));
    Box box;
    box.handleEventsFor(&canvas);
    settle();
    EXPECT_EQ(windowPixel(canvas, IPoint(50, 25)), IColor(IColor::paleGray));
    EXPECT_EQ(windowPixel(canvas, IPoint(50, 10)), IColor(IColor::darkGray));
    EXPECT_EQ(windowPixel(canvas, IPoint(50, 39)), IColor(IColor::darkGray));
    EXPECT_EQ(windowPixel(canvas, IPoint(10, 25)), IColor(IColor::darkGray));
    EXPECT_EQ(windowPixel(canvas, IPoint(89, 25)), IColor(IColor::darkGray));
    // Row 40 is the rectangle's bottom value and so the first row below the box.
    EXPECT_EQ(windowPixel(canvas, IPoint(50, 40)), IColor(IColor::white));
    EXPECT_EQ(windowPixel(canvas, IPoint(10, 10)), IColor(IColor::white));
    EXPECT_EQ(windowPixel(canvas, IPoint(89, 39)), IColor(IColor::white));
}

// A static text paints the background it is given over its parent's; one given none shows
// its parent's.
TEST(IStaticText, GivenBackgroundIsPainted) {
    Stage stage(ISize(200, 50));
    IStaticText plain(21, &stage.canvas, &stage.canvas, IRectangle(IPoint(0, 0), ISize(80, 20)));
    IStaticText olive(22, &stage.canvas, &stage.canvas, IRectangle(IPoint(100, 0), ISize(80, 20)));
    stage.canvas.setBackgroundColor(IColor::white);
    olive.setBackgroundColor(IColor(128, 128, 0));
    plain.show();
    olive.show();
    settle();
    EXPECT_EQ(windowPixel(olive, IPoint(70, 10)), IColor(128, 128, 0));
    // The olive text starts at x 100 of the stage canvas, so its own point (70, 10) is (170, 10)
    // here.
    EXPECT_EQ(windowPixel(stage.canvas, IPoint(170, 10)), IColor(128, 128, 0));
    // This point lies within the plain text, which spans x 0 to 79.
    EXPECT_EQ(windowPixel(stage.canvas, IPoint(70, 10)), IColor(IColor::white));
}
