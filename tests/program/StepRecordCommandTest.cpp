// Step Record from the main window's menu as main() registers it: refused without a marked
// track, run on the marked track with notes played into the virtual device, greyed while
// the transport plays.

#include <gtest/gtest.h>

#include "editing/IStepRecord.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/ICellGrid.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "program/ProgramWindows.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/TrackRowColumns.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"

namespace {

// Each helper pumps the event queue after its gesture, so a check on the next line already sees
// what the gesture caused.
class StepRecordCommand : public MainWindowFixture {
  protected:
    // A failed ASSERT here returns from this helper only; the calling test is marked failed but
    // runs on.
    void choose(unsigned long id) {
        ASSERT_TRUE(IUserInput::selectMenuItem(window->menuBar(), id));
        IApplication::current().processEvents();
    }
    // Aims at the midpoint of the cell's rectangle, taken in the grid's coordinates.
    void doubleClickCell(int row, int column) {
        const IRectangle& r = window->trackGrid().cellAt(row, column)->rect();
        IUserInput::doubleClick(window->trackGrid(),
                                IPoint((r.left() + r.right()) / 2, (r.bottom() + r.top()) / 2));
        IApplication::current().processEvents();
    }
    static void click(IWindow& button) {
        IUserInput::click(button, IPoint(button.size().width() / 2, button.size().height() / 2));
        IApplication::current().processEvents();
    }
};

}  // namespace

TEST_F(StepRecordCommand, RunsOnTheMarkedTrack) {
    registerProgramWindows();
    int opened = 0;
    // Any frame other than the step record window is answered with 0 and not counted, so opened
    // counts step record runs alone.
    IFrameWindow::setModalTestAnswerer([&](IFrameWindow& frame) -> unsigned long {
        auto* stepRecord = dynamic_cast<IStepRecord*>(&frame);
        if (!stepRecord) return 0;
        ++opened;
        frame.show();
        IApplication::current().processEvents();
        // The status byte carries the channel of the track at position 4, the one marked below:
        // channel 2 would give 0x92.
        const int channel = window->sequence().elementAtPosition(4)->channel();
        backend->injectInput(0, {std::uint8_t(0x90 | channel), 62, 99});
        // One injected note-on must yield two recorded events. OK is clicked only after they
        // arrive, since it ends the recording that the track check relies on.
        EXPECT_TRUE(waitFor(
            [&] { return stepRecord->session().recordedEvents().numberOfElements() == 2; }));
        click(stepRecord->okButton());
        return frame.result();
    });
    start();
    ASSERT_TRUE(window);
    window->show();
    IApplication::current().processEvents();
    ASSERT_TRUE(window->menuBar().isItemEnabled(kStepRecordItem));

    choose(kStepRecordItem);
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.back().text, "You must select a track for step recording");

    // The double-click marks row 4, which matches sequence position 4 used by the answerer.
    doubleClickCell(4, kTrackGridRecordColumn);
    ASSERT_EQ(window->recordRow(), 4);
    IMidiTrack& track = *window->sequence().elementAtPosition(4);
    const std::size_t before = track.numberOfEvents();
    choose(kStepRecordItem);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(*window->modifiedFlag(), 1);
    // The two events are those the answerer waited for.
    EXPECT_EQ(track.numberOfEvents(), before + 2);
    EXPECT_FALSE(track.isAbsolute());

    // Playing comes last because it disables the menu item the earlier steps choose.
    IToolBarButton& play = *window->button(kPlayButton);
    click(play);
    ASSERT_TRUE(window->transport()->isPlaying());
    EXPECT_FALSE(window->menuBar().isItemEnabled(kStepRecordItem));
}
