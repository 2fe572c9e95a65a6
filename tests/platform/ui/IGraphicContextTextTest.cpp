#include <gtest/gtest.h>

#include <vector>

#include "ControlTestSupport.hpp"
#include "platform/ui/IGraphicContext.hpp"
#include "platform/ui/IPaintHandler.hpp"
#include "platform/ui/IScreenshot.hpp"

using controltest::settle;
using controltest::Stage;

namespace {

// Draws each request in its rectangle and keeps what drawText answered.
class Texts : public IPaintHandler {
  public:
    struct Request {
        IString text;
        IRectangle rect;
        unsigned long flags;
    };
    std::vector<Request> requests;
    std::vector<unsigned long> drawn;

  protected:
    bool paintWindow(IPaintEvent& event) override {
        IGraphicContext& gc = event.graphicContext();
        drawn.clear();
        gc.setFillColor(IColor::yellow).setPenColor(IColor::black);
        for (const Request& r : requests) drawn.push_back(gc.drawText(r.text, r.rect, r.flags));
        return true;
    }
};

}  // namespace

// Word break draws the words that fit and answers their bytes with the blanks after them;
// without it the whole text counts. Nothing is drawn outside the rectangle, and the erase
// flag fills it.
TEST(IGraphicContext, TextInRectangleBreaksWordsAndClips) {
    Stage stage(ISize(300, 100));
    ICanvas canvas(20, &stage.canvas, &stage.canvas, IRectangle(IPoint(0, 0), ISize(300, 100)));
    Texts texts;
    const unsigned long wrap = IGraphicContext::textWordBreak;
    texts.requests = {
        {"Bank Select Bank Select", IRectangle(0, 80, 60, 100), wrap},
        {"Supercalifragilistic rest", IRectangle(0, 60, 20, 80), wrap},
        {"WWWWWWWWWWWWWWWWWWWWWWWWWW", IRectangle(100, 0, 140, 30),
         IGraphicContext::textEraseRectangle | IGraphicContext::textVerticalCenter},
    };
    texts.handleEventsFor(&canvas);
    canvas.refresh();
    settle();
    ASSERT_EQ(texts.drawn.size(), 3u);
    EXPECT_GT(texts.drawn[0], 0u);
    EXPECT_LT(texts.drawn[0], IString("Bank Select Bank Select").length());
    // The line ends after a blank: the rest starts with a whole word.
    EXPECT_EQ(IString("Bank Select Bank Select").charAt(texts.drawn[0]), ' ');
    EXPECT_NE(IString("Bank Select Bank Select").charAt(texts.drawn[0] + 1), ' ');
    EXPECT_EQ(texts.drawn[1], IString("Supercalifragilistic ").length());
    EXPECT_EQ(texts.drawn[2], 26u);
    EXPECT_EQ(windowPixel(canvas, IPoint(101, 1)), IColor(IColor::yellow));
    EXPECT_EQ(windowPixel(canvas, IPoint(141, 15)), IColor(IColor::white));
}
