// The container in icon view: icons where the program puts them, hit testing, selection
// and the cursored record, Enter, the pop-up request, drags with their refusal, and the
// background drawn under the icons.

#include <gtest/gtest.h>

#include <optional>

#include "ControlTestSupport.hpp"
#include "platform/ui/ICnrDragHandler.hpp"
#include "platform/ui/ICnrDrawHandler.hpp"
#include "platform/ui/ICnrHandler.hpp"
#include "platform/ui/ICnrMenuHandler.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IContainerObject.hpp"
#include "platform/ui/IGraphicContext.hpp"
#include "platform/ui/IResourceLibrary.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IViewPort.hpp"

using controltest::Notes;
using controltest::settle;
using controltest::Stage;

namespace {

constexpr unsigned long kIconBitmap = 0x7A01;

struct Item : IContainerObject {
    explicit Item(const char* text) { setIconText(text).setIcon(kIconBitmap); }
    void open(IContainerControl*) override { ++opened; }
    int opened = 0;
};

// Three icons 40 x 20: b overlaps a's upper right (b on top), c stands apart.
struct Icons {
    explicit Icons(IWindow& canvas,
                   const IContainerControl::Style& style = IContainerControl::defaultStyle())
        : container(10, &canvas, &canvas, IRectangle(IPoint(0, 0), ISize(360, 260)),
                    style | IContainerControl::iconView) {
        IBitmapResource bitmap;
        bitmap.width = 8;
        bitmap.rows.assign(8, "gggggggg");
        bitmap.palette = {{'g', 0x109030}};
        IResourceLibrary::current().addBitmap(kIconBitmap, bitmap);
        for (auto [item, at] :
             {std::pair{&a, IPoint(40, 100)}, {&b, IPoint(70, 112)}, {&c, IPoint(200, 30)}}) {
            container.addObject(item);
            container.moveIconTo(item, at);
        }
        settle();
    }
    ~Icons() {
        for (Item* item : {&a, &b, &c}) container.removeObject(item);
    }
    IContainerControl container;
    Item a{"a.wav"}, b{"b.wav"}, c{"c.wav"};
};

class Enters : public ICnrHandler {
  public:
    std::vector<IContainerObject*> entered;

  protected:
    bool enter(ICnrEnterEvent& event) override {
        entered.push_back(event.object());
        return true;
    }
};

class Menus : public ICnrMenuHandler {
  public:
    int asked = 0;
    IContainerObject* object = nullptr;
    IPoint at;

  protected:
    bool makePopUpMenu(ICnrMenuEvent& event) override {
        ++asked;
        object = event.object();
        at = event.mousePosition();
        return true;
    }
};

// Refuses drops left of x = 100 (asked as the pointer moves and at the drop); carries out
// copies itself, moves only when told to.
class Drops : public ICnrDragHandler {
  public:
    bool takeMoves = false;
    int refused = 0;
    std::vector<ICnrDragEvent> dropped;

  protected:
    bool dragOver(ICnrDragEvent& event) override {
        if (event.dropPosition().x() < 100) {
            event.refuse();
            ++refused;
        }
        return true;
    }
    bool drop(ICnrDragEvent& event) override {
        dropped.push_back(event);
        return event.isCopy() || takeMoves;
    }
};

class RedBackground : public ICnrDrawHandler {
  public:
    int drawn = 0;

  protected:
    bool drawBackground(ICnrDrawBackgroundEvent& event) override {
        ++drawn;
        event.graphicContext().fillRectangle(event.rect(), IColor(255, 0, 0));
        return true;
    }
};

}  // namespace

// A point finds the topmost icon whose rectangle holds it (left and bottom edges inside,
// right and top outside), none over empty space; a record taken out is found no more.
TEST(IContainerIconView, HitTestingFindsTheTopmostIcon) {
    Stage stage(ISize(400, 300));
    Icons icons(stage.canvas);
    EXPECT_EQ(icons.container.iconSize(), ISize(40, 20));
    EXPECT_EQ(icons.container.iconRectangle(&icons.b), IRectangle(70, 112, 110, 132));
    const struct {
        IPoint at;
        IContainerObject* expected;
    } cases[] = {{IPoint(40, 100), &icons.a}, {IPoint(69, 115), &icons.a},
                 {IPoint(70, 115), &icons.b}, {IPoint(79, 119), &icons.b},
                 {IPoint(80, 100), nullptr},  {IPoint(109, 131), &icons.b},
                 {IPoint(110, 120), nullptr}, {IPoint(75, 132), nullptr},
                 {IPoint(200, 30), &icons.c}, {IPoint(150, 200), nullptr}};
    for (const auto& c : cases)
        EXPECT_EQ(icons.container.objectUnder(c.at), c.expected) << c.at.x() << "," << c.at.y();
    icons.container.removeObject(&icons.b);
    EXPECT_EQ(icons.container.objectUnder(IPoint(75, 115)), &icons.a);
    EXPECT_TRUE(icons.container.iconRectangle(&icons.b).isEmpty());
}

// A click on an icon selects it and makes it the cursored record; single selection keeps
// one, a click on empty space clears it; extended selection adds with Ctrl.
TEST(IContainerIconView, ClicksSelectAndCursor) {
    Stage stage(ISize(400, 300));
    {
        Icons icons(stage.canvas);
        Notes notes(icons.container);
        IUserInput::selectRecord(icons.container, icons.a);
        IUserInput::selectRecord(icons.container, icons.c, true);
        EXPECT_EQ(icons.container.selectedObjects(), std::vector<IContainerObject*>{&icons.c});
        EXPECT_EQ(icons.container.cursoredObject(), &icons.c);
        EXPECT_EQ(notes.count(IContainerControl::selectId), 2);
        IUserInput::click(icons.container, IPoint(300, 200));
        EXPECT_TRUE(icons.container.selectedObjects().empty());
        EXPECT_EQ(icons.container.cursoredObject(), &icons.c);
    }
    Icons icons(stage.canvas,
                IContainerControl::defaultStyle() | IContainerControl::extendedSelection);
    IUserInput::selectRecord(icons.container, icons.c);
    IUserInput::selectRecord(icons.container, icons.a, true);
    EXPECT_EQ(icons.container.selectedObjects(),
              (std::vector<IContainerObject*>{&icons.a, &icons.c}));
    IUserInput::selectRecord(icons.container, icons.b);
    EXPECT_EQ(icons.container.selectedObjects(), std::vector<IContainerObject*>{&icons.b});
}

// Enter opens the cursored record and a double click the one under it: through the
// container handler when there is one, else the record's own open action. With no
// cursored record, or once it left the container, Enter opens nothing.
TEST(IContainerIconView, EnterAndDoubleClickOpen) {
    Stage stage(ISize(400, 300));
    Icons icons(stage.canvas);
    icons.container.setFocus();
    IUserInput::pressKey(icons.container, IKeyboardEvent::newLine);
    IUserInput::openRecord(icons.container, icons.c);
    EXPECT_EQ(icons.c.opened, 1);
    Enters enters;
    enters.handleEventsFor(&icons.container);
    IUserInput::pressEnterOnRecord(icons.container, icons.b);
    IUserInput::openRecord(icons.container, icons.a);
    EXPECT_EQ(enters.entered, (std::vector<IContainerObject*>{&icons.b, &icons.a}));
    IUserInput::pressKey(icons.container, IKeyboardEvent::enter);
    EXPECT_EQ(enters.entered.size(), 3u);
    icons.container.removeObject(&icons.a);
    IUserInput::pressKey(icons.container, IKeyboardEvent::enter);
    EXPECT_EQ(enters.entered.size(), 3u);
    EXPECT_EQ(icons.a.opened + icons.b.opened, 0);
}

// The second button asks for a pop-up menu about the icon under it, or about empty space,
// with the point in the container's coordinates.
TEST(IContainerIconView, SecondButtonAsksForAPopUpMenu) {
    Stage stage(ISize(400, 300));
    Icons icons(stage.canvas);
    Menus menus;
    menus.handleEventsFor(&icons.container);
    IUserInput::popUpMenuOnRecord(icons.container, icons.c);
    EXPECT_EQ(menus.asked, 1);
    EXPECT_EQ(menus.object, &icons.c);
    EXPECT_EQ(menus.at, IPoint(220, 40));
    IUserInput::clickSecondButton(icons.container, IPoint(300, 200));
    EXPECT_EQ(menus.asked, 2);
    EXPECT_EQ(menus.object, nullptr);
    EXPECT_EQ(menus.at, IPoint(300, 200));
    icons.container.setSourceEmphasis(&icons.c);
    EXPECT_TRUE(icons.container.hasSourceEmphasis(&icons.c));
    EXPECT_FALSE(icons.container.hasSourceEmphasis(&icons.a));
}

// A drag the handler refuses changes nothing; a move nobody carries out moves the icon by
// the drag; a copy (Ctrl) reaches the handler with the grab and drop points, the handler
// asked along the way. A press and release in one place is no drag.
TEST(IContainerIconView, DragsMoveCopyAndAreRefused) {
    Stage stage(ISize(400, 300));
    Icons icons(stage.canvas);
    Drops drops;
    drops.handleEventsFor(&icons.container);
    IUserInput::dragRecord(icons.container, icons.c, IPoint(60, 40));
    EXPECT_GT(drops.refused, 0);
    EXPECT_TRUE(drops.dropped.empty());
    EXPECT_EQ(icons.container.iconPosition(&icons.c), IPoint(200, 30));

    IUserInput::dragRecord(icons.container, icons.c, IPoint(300, 100));
    ASSERT_EQ(drops.dropped.size(), 1u);
    EXPECT_FALSE(drops.dropped[0].isCopy());
    EXPECT_EQ(icons.container.iconPosition(&icons.c), IPoint(280, 90));

    // Asked on the way too: the first step lies left of x = 100, the drop does not.
    const int refusedBefore = drops.refused;
    IUserInput::dragRecord(icons.container, icons.a, IPoint(150, 60), true);
    EXPECT_GT(drops.refused, refusedBefore);
    ASSERT_EQ(drops.dropped.size(), 2u);
    EXPECT_TRUE(drops.dropped[1].isCopy());
    EXPECT_EQ(drops.dropped[1].object(), &icons.a);
    EXPECT_EQ(drops.dropped[1].grabPosition(), IPoint(60, 110));
    EXPECT_EQ(drops.dropped[1].dropPosition(), IPoint(150, 60));
    EXPECT_EQ(icons.container.iconPosition(&icons.a), IPoint(40, 100));

    drops.takeMoves = true;
    IUserInput::dragRecord(icons.container, icons.a, IPoint(150, 60));
    EXPECT_EQ(icons.container.iconPosition(&icons.a), IPoint(40, 100));
    const int refused = drops.refused;
    IUserInput::drag(icons.container, IPoint(290, 100), IPoint(291, 100));
    EXPECT_EQ(drops.dropped.size(), 3u);
    EXPECT_EQ(drops.refused, refused);
}

// The draw handler paints the background under the icons: empty space shows its colour,
// an icon's picture and the text lie over it.
TEST(IContainerIconView, BackgroundUnderTheIcons) {
    Stage stage(ISize(400, 300));
    Icons icons(stage.canvas);
    RedBackground background;
    background.handleEventsFor(&icons.container);
    icons.container.refresh();
    settle();
    saveScreenshotIfRequested(stage.frame, "control-container-icons");
    EXPECT_GT(background.drawn, 0);
    EXPECT_EQ(windowPixel(icons.container, IPoint(300, 200)), IColor(255, 0, 0));
    EXPECT_EQ(windowPixel(icons.container, IPoint(203, 40)), IColor(0x10, 0x90, 0x30));
}

// A container larger than its view port scrolls a record's icon into sight, at either
// corner; one shown already stays where it is.
TEST(IContainerIconView, ScrollsAnIconIntoView) {
    IFrameWindow frame(1000, IWindow::desktopWindow(), nullptr,
                       IRectangle(IPoint(50, 50), ISize(250, 150)));
    IViewPort port(1001, &frame, &frame);
    IContainerControl container(1002, &port, &port, IRectangle(),
                                IContainerControl::defaultStyle() | IContainerControl::iconView);
    container.setMinimumSize(ISize(800, 500));
    port.setViewWindow(&container);
    frame.setClient(&port);
    frame.show();
    settle();
    Item low("low"), high("high");
    container.addObject(&low).addObject(&high);
    container.moveIconTo(&low, IPoint(700, 10)).moveIconTo(&high, IPoint(10, 470));
    settle();
    const IRectangle atFirst = port.shownRectangle();
    ASSERT_FALSE(atFirst.isEmpty());
    EXPECT_EQ(atFirst.intersection(container.iconRectangle(&low)), IRectangle());
    container.scrollToObject(&low);
    settle();
    const IRectangle lowShown = port.shownRectangle();
    EXPECT_EQ(lowShown.intersection(container.iconRectangle(&low)), container.iconRectangle(&low));
    container.scrollToObject(&low);
    settle();
    EXPECT_EQ(port.shownRectangle(), lowShown);
    container.scrollToObject(&high);
    settle();
    EXPECT_EQ(port.shownRectangle().intersection(container.iconRectangle(&high)),
              container.iconRectangle(&high));
    container.removeObject(&low).removeObject(&high);
}
