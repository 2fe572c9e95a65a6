#include <gtest/gtest.h>

#include "ControlTestSupport.hpp"
#include "platform/ui/IGraphicContext.hpp"
#include "platform/ui/IPaintHandler.hpp"
#include "platform/ui/IScreenshot.hpp"

using controltest::settle;
using controltest::Stage;

namespace {

class Box : public IPaintHandler {
  protected:
    bool paintWindow(IPaintEvent& event) override {
        IGraphicContext& gc = event.graphicContext();
        gc.setFillColor(IColor::paleGray).setPenColor(IColor::darkGray);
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
    EXPECT_EQ(windowPixel(canvas, IPoint(50, 40)), IColor(IColor::white));
    EXPECT_EQ(windowPixel(canvas, IPoint(10, 10)), IColor(IColor::white));
    EXPECT_EQ(windowPixel(canvas, IPoint(89, 39)), IColor(IColor::white));
}
