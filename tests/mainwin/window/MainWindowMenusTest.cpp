// The menus of the real main window: kept windows and their Window items, check marks,
// registered dialog commands and their gate, Append.

#include <gtest/gtest.h>

#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/ICellGrid.hpp"
#include "mainwin/MenuCommandRegistry.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"
#include "tests/sequence/EventBuilders.hpp"

namespace {

// Stands in for a kept window of other work.
class TestBarsWindow : public IBarsWindowPart {
  public:
    TestBarsWindow()
        : m_frame(15000, IWindow::desktopWindow(), nullptr, IRectangle(10, 10, 200, 100)) {}
    IFrameWindow& frame() override { return m_frame; }
    void refresh() override { ++refreshes; }
    int refreshes = 0;

  private:
    IFrameWindow m_frame;
};

// Stands in for the track-properties window.
class TestTrackEditWindow : public ITrackEditWindowPart {
  public:
    TestTrackEditWindow()
        : m_frame(15400, IWindow::desktopWindow(), nullptr, IRectangle(10, 10, 200, 100)) {}
    IFrameWindow& frame() override { return m_frame; }
    void setColors(const IColor&, const IColor&) override {}
    void setRangeType(int, const IString&) override {}
    // Keeps each requested cell in order, so a test can check both which cell was asked for and
    // that no further request came.
    void setParams(int row, int column) override { asked.push_back({row, column}); }
    void setEditingEnabled(bool on) override { editing = on; }
    // Starts true, so a false seen later can only come from a call to setEditingEnabled.
    bool editing = true;
    std::vector<std::pair<int, int>> asked;

  private:
    IFrameWindow m_frame;
};

class MainWindowMenus : public MainWindowFixture {
  protected:
    // The registries outlive a test, while the registered lambdas capture locals of its body by
    // reference. The base class destroys the window first; the entries are then removed so that a
    // later test cannot call into variables that are gone.
    void TearDown() override {
        MainWindowFixture::TearDown();
        SecondaryWindowRegistry::unregisterFactory(SecondaryWindowKind::bars);
        SecondaryWindowRegistry::unregisterFactory(SecondaryWindowKind::trackEdit);
        MenuCommandRegistry::unregisterCommand(kTempoMapItem);
        MenuCommandRegistry::unregisterCommand(kMeterMapItem);
    }
    // Tests register their factories and commands before calling this, so the entries are there
    // when the window is built.
    void startShown() {
        start();
        ASSERT_TRUE(window);
        window->show();
        IApplication::current().processEvents();
    }
    // Pending events are delivered before the return, so a test can check the effects of the
    // choice straight away. The result is the one selectMenuItem gave.
    bool choose(unsigned long id) {
        bool found = IUserInput::selectMenuItem(window->menuBar(), id);
        IApplication::current().processEvents();
        return found;
    }
    // Clicks the middle of the button in its own coordinates: a 40 by 20 button is hit at (20,
    // 10). The id must belong to an existing button, as the pointer is dereferenced unchecked.
    void press(unsigned long id) {
        IToolBarButton& b = *window->button(id);
        IUserInput::click(b, IPoint(b.size().width() / 2, b.size().height() / 2));
        IApplication::current().processEvents();
    }
};

}  // namespace

// A kept window is made once with one Window item; a second choice brings it up again.
TEST_F(MainWindowMenus, KeptWindowOnceWithOneItem) {
    int made = 0;
    SecondaryWindowRegistry::registerFactory(SecondaryWindowKind::bars,
                                             [&](const SecondaryWindowContext&) {
                                                 ++made;
                                                 return std::make_unique<TestBarsWindow>();
                                             });
    startShown();
    ASSERT_TRUE(window->menuBar().isItemEnabled(kBarsItem));
    ASSERT_TRUE(choose(kBarsItem));
    ISecondaryWindow* bars = window->secondaryWindow(SecondaryWindowKind::bars);
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->frame().isVisible());
    // Hiding leaves the window object alive, so the second choice has to show this same one: the
    // pointer stays usable and made stays at 1.
    bars->frame().hide();
    ASSERT_TRUE(choose(kBarsItem));
    EXPECT_TRUE(bars->frame().isVisible());
    EXPECT_EQ(made, 1);
    std::vector<unsigned long> items = window->menuBar().itemIds(kWindowMenu);
    // Counts the id in the Window menu; an item added again on the second showing would make this
    // 2.
    EXPECT_EQ(std::count(items.begin(), items.end(), kBarsItem), 1);
}

// A check-mark option chosen twice is as it was, and so is the transport's state.
TEST_F(MainWindowMenus, CheckMarksTwice) {
    startShown();
    IMenuBar& menu = window->menuBar();
    // The engine's state is saved before the first choice, so the last comparison shows a full
    // return and not merely a matching check mark.
    const bool thru = window->transport()->engine()->isThru();
    ASSERT_TRUE(menu.isItemChecked(kMidiThruItem));
    ASSERT_TRUE(choose(kMidiThruItem));
    EXPECT_FALSE(menu.isItemChecked(kMidiThruItem));
    EXPECT_FALSE(window->transport()->engine()->isThru());
    ASSERT_TRUE(choose(kMidiThruItem));
    EXPECT_TRUE(menu.isItemChecked(kMidiThruItem));
    EXPECT_EQ(window->transport()->engine()->isThru(), thru);
    // This option starts unchecked, so the pair of choices runs the other way round from the one
    // above: on, then off.
    ASSERT_TRUE(choose(kEndlessLoopItem));
    EXPECT_TRUE(menu.isItemChecked(kEndlessLoopItem));
    ASSERT_TRUE(choose(kEndlessLoopItem));
    EXPECT_FALSE(menu.isItemChecked(kEndlessLoopItem));
}

// A registered dialog command enables its item; its OK marks the sequence modified; while
// playing neither the item nor the time-signature field's double click runs it.
TEST_F(MainWindowMenus, RegisteredDialogsAndTheIdleGate) {
    int runs = 0;
    MenuCommandRegistry::registerCommand(kTempoMapItem, [&](const MenuCommandContext& c) {
        ++runs;
        EXPECT_NE(c.window.sequence, nullptr);
        // Returning 1 plays the part of the dialog's OK, which is why the modified flag is
        // expected to be 1 after the first choice.
        return 1;
    });
    MenuCommandRegistry::registerCommand(kMeterMapItem, [&](const MenuCommandContext& c) {
        ++runs;
        IMidiTrack* conductor = c.window.sequence->firstElement();
        // The last argument is the power of two of the lower figure, as in a MIDI file: 3 and 2
        // give 3/4, since 2 squared is 4.
        CEvent meter = timeSignature(0, 3, 2);
        // The insert position is an absolute time, 4 * 4 * 480 = 7680, so the track is switched to
        // absolute times first and back to deltas afterwards. The meter map is rebuilt last, from
        // the finished track; the 3/4 expected in the field depends on it.
        conductor->toAbsoluteTimes();
        EXPECT_GE(conductor->insertEventAt(meter, 4 * 4 * 480), 0);
        conductor->toDeltaTimes();
        conductor->rebuildMeterMap();
        return 1;
    });
    startShown();
    ASSERT_TRUE(window->menuBar().isItemEnabled(kTempoMapItem));
    ASSERT_TRUE(choose(kTempoMapItem));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(*window->modifiedFlag(), 1);
    // Bar 1000 has four digits before the colon.
    window->positionDisplay().setText("1000:01:000");
    IUserInput::doubleClick(window->timeSignatureField(), IPoint(5, 5));
    IApplication::current().processEvents();
    // One run came from the menu item and the second from the double click, which reaches the
    // meter command without its menu item.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(window->timeSignatureField().text(), "3/4");
    window->positionDisplay().setText("001:01:000");
    press(kPlayButton);
    EXPECT_FALSE(window->menuBar().isItemEnabled(kTempoMapItem));
    IUserInput::doubleClick(window->timeSignatureField(), IPoint(5, 5));
    IApplication::current().processEvents();
    // Posting the command goes round the disabled menu item, so this checks that the command
    // itself is refused while playing. The count must stay at 2 after both attempts.
    window->postEvent(IWindow::command, IEventData(kTempoMapItem));
    IApplication::current().processEvents();
    EXPECT_EQ(runs, 2);
    press(kStopButton);
}

// Append asks first, appends the selected row's track and marks the sequence modified.
TEST_F(MainWindowMenus, AppendSetsModified) {
    startShown();
    // No row has been selected yet, so this choice ends in the message and appends nothing.
    ASSERT_TRUE(choose(kAppendItem));
    EXPECT_EQ(boxes.back().text, "You must select a track to append");
    ICellGrid& grid = window->trackGrid();
    // The middle of the cell is worked out from its edges: left 100 and right 160 give 130. Row 3
    // of the grid and position 3 of the sequence name the same track below.
    const IRectangle& r = grid.cellAt(3, 3)->rect();
    IUserInput::click(grid, IPoint((r.left() + r.right()) / 2, (r.bottom() + r.top()) / 2));
    IApplication::current().processEvents();
    IMidiTrack& track = *window->sequence().elementAtPosition(3);
    CEvent note = noteOn(0);
    // Status 0x80 is a note off on the first MIDI channel, here for key 60.
    CEvent off = makeEvent(0, kKindChannel, {0x80, 60, 0});
    // Times 0 and 240 are absolute, so both inserts happen between the two conversions; back in
    // delta form the note off comes 240 after the note.
    track.toAbsoluteTimes();
    ASSERT_GE(track.insertEventAt(note, 0), 0);
    ASSERT_GE(track.insertEventAt(off, 240), 0);
    track.toDeltaTimes();
    // Set only now, so the first box was answered ok and the coming question gets yes.
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::yes; };
    ASSERT_TRUE(choose(kAppendItem));
    EXPECT_EQ(boxes.back().text, "Do you want to append this track to itself?");
    // The note on and note off are doubled by the append: 2 + 2 = 4.
    EXPECT_EQ(track.numberOfEvents(), 4u);
    EXPECT_EQ(*window->modifiedFlag(), 1);
}

// A double click on another column opens the track-properties window on that cell, only
// while idle.
TEST_F(MainWindowMenus, DoubleClickEditsTheTrack) {
    TestTrackEditWindow* edit = nullptr;
    SecondaryWindowRegistry::registerFactory(
        SecondaryWindowKind::trackEdit, [&](const SecondaryWindowContext&) {
            auto made = std::make_unique<TestTrackEditWindow>();
            // A borrowed pointer: ownership passes to the caller of the factory, so edit may be
            // used only while that window lives.
            edit = made.get();
            return made;
        });
    startShown();
    // No menu item has been chosen yet, so the main window must have asked the factory for this
    // window during start.
    ASSERT_NE(edit, nullptr);
    ICellGrid& grid = window->trackGrid();
    auto centre = [&](int row, int column) {
        const IRectangle& r = grid.cellAt(row, column)->rect();
        return IPoint((r.left() + r.right()) / 2, (r.bottom() + r.top()) / 2);
    };
    IUserInput::doubleClick(grid, centre(5, 4));
    IApplication::current().processEvents();
    ASSERT_EQ(edit->asked.size(), 1u);
    EXPECT_EQ(edit->asked[0], std::make_pair(5, 4));
    EXPECT_TRUE(edit->frame().isVisible());
    EXPECT_TRUE(edit->editing);
    press(kPlayButton);
    // Pressing Play turns editing off in the already open window, and Stop turns it on again.
    EXPECT_FALSE(edit->editing);
    IUserInput::doubleClick(grid, centre(6, 3));
    IApplication::current().processEvents();
    // A request for cell (6, 3) would have made this 2.
    EXPECT_EQ(edit->asked.size(), 1u);
    press(kStopButton);
    EXPECT_TRUE(edit->editing);
}

// Track > Add and Delete through the menu: the sequence, the grid and the modified flag.
TEST_F(MainWindowMenus, TrackAddAndDelete) {
    startShown();
    // The starting counts are saved and later checks are relative to them, so the test does not
    // depend on how many tracks a new sequence has.
    const std::size_t tracks = window->sequence().numberOfElements();
    const int rows = window->trackGrid().rowCount();
    ASSERT_TRUE(window->menuBar().isItemEnabled(kAddTrackItem));
    ASSERT_TRUE(choose(kAddTrackItem));
    EXPECT_EQ(window->sequence().numberOfElements(), tracks + 1);
    EXPECT_EQ(window->trackGrid().rowCount(), rows + 1);
    EXPECT_EQ(*window->modifiedFlag(), 1);
    ICellGrid& grid = window->trackGrid();
    // Grid rows count from 1 here: with 10 rows before the choice, the added one is row 11.
    // Clicking it selects the new track, so Delete takes that one away and both counts return to
    // their starting values.
    const IRectangle& r = grid.cellAt(rows + 1, 3)->rect();
    IUserInput::click(grid, IPoint((r.left() + r.right()) / 2, (r.bottom() + r.top()) / 2));
    IApplication::current().processEvents();
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::yes; };
    ASSERT_TRUE(choose(kDeleteTrackItem));
    EXPECT_EQ(window->sequence().numberOfElements(), tracks);
    EXPECT_EQ(window->trackGrid().rowCount(), rows);
    // Adding a track is also closed off during playback; Stop leaves the transport idle before the
    // window is destroyed.
    press(kPlayButton);
    EXPECT_FALSE(window->menuBar().isItemEnabled(kAddTrackItem));
    press(kStopButton);
}
