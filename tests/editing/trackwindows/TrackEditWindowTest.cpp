#include <gtest/gtest.h>

#include <sstream>

#include "editing/IMergeTracks.hpp"
#include "editing/IRechannel.hpp"
#include "editing/ITrackCopy.hpp"
#include "editing/MergeTracksModel.hpp"
#include "editing/TrackEditIds.hpp"
#include "mainwin/TrackCommands.hpp"
#include "mainwin/WindowTrackPrompts.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/IComboBox.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "tests/editing/trackwindows/TrackWindowsFixture.hpp"
#include "tests/sequence/EventBuilders.hpp"

namespace {

class TrackEditWindow : public TrackWindowsFixture {
  protected:
    // Double-click row 3 (track 3, channel 2), type a name, choose the patch line, Apply.
    void editRowThree(unsigned long patchLine) {
        doubleClickRow(3, kTrackGridNameColumn);
        ITrackEdit* e = edit();
        ASSERT_TRUE(e);
        ASSERT_TRUE(e->isVisible());
        EXPECT_EQ(e->title(), IString("Track: 2"));
        e->nameField().setFocus();
        e->nameField().selectRange(0, e->nameField().text().length());
        IUserInput::typeText(e->nameField(), "Strings");
        IUserInput::selectComboLine(e->patchBox(), patchLine);
        IApplication::current().processEvents();
        IUserInput::click(e->applyButton(), centreOf(e->applyButton()));
        IApplication::current().processEvents();
    }
};

}  // namespace

// Through the real widgets: the name and the patch reach the row and the track, the
// program is sent once at the choice, and Apply hides the window and marks the change.
TEST_F(TrackEditWindow, DoubleClickTypeChooseApply) {
    startWith(MidiRoad::virtualPort);
    ASSERT_TRUE(backend);
    for (int numbering : {0, 1}) {
        SCOPED_TRACE(numbering);
        edit()->setRangeType(numbering, "General MIDI");
        // The rows show their programs again under the new numbering.
        if (numbering == 1) EXPECT_EQ(cell(3, kTrackGridProgramColumn), IString("128"));
        backend->clearLog();
        editRowThree(1);  // the first patch line: shown 0 or 1, stored 0
        EXPECT_FALSE(edit()->isVisible());
        EXPECT_EQ(cell(3, kTrackGridNameColumn), IString("Strings"));
        EXPECT_EQ(cell(3, kTrackGridProgramColumn), IString(numbering));
        EXPECT_EQ(track(3).name(), IString("Strings"));
        EXPECT_EQ(track(3).program(), 0);
        ASSERT_TRUE(backend->waitForLog(1, std::chrono::seconds(2)));
        EXPECT_EQ(sent(), (std::vector<std::vector<std::uint8_t>>{{0xC1, 0x00}}));
        EXPECT_EQ(*window->modifiedFlag(), 1);
        edit()->setRangeType(numbering, "General MIDI");
        backend->clearLog();
        editRowThree(128);  // the last line: shown 127 or 128, stored 127
        EXPECT_EQ(cell(3, kTrackGridProgramColumn), IString(127 + numbering));
        EXPECT_EQ(track(3).program(), 127);
        ASSERT_TRUE(backend->waitForLog(1, std::chrono::seconds(2)));
        EXPECT_EQ(sent(), (std::vector<std::vector<std::uint8_t>>{{0xC1, 0x7F}}));
        // The file carries the stored byte, and a read shows it under the numbering.
        std::stringstream file;
        track(3).write(file);
        IMidiTrack reread(3, &window->trackGrid(), nullptr);
        reread.read(file);
        EXPECT_EQ(reread.program(), 127);
        EXPECT_EQ(cell(3, kTrackGridProgramColumn), IString(127 + numbering));
        saveScreenshotIfRequested(*edit(), "track-edit");
    }
}

// Without MIDI the same edit changes the row and the track; the port spin holds only "-",
// the track keeps its port, and nothing is sent or reported.
TEST_F(TrackEditWindow, WorksWithMidiOff) {
    startWith(MidiRoad::none);
    ASSERT_TRUE(edit());
    const std::size_t boxesBefore = boxes.size();
    track(3).setPort(2);  // a port the spin cannot show stays unless the spin is turned
    editRowThree(6);
    EXPECT_EQ(track(3).port(), 2);
    EXPECT_EQ(cell(3, kTrackGridPortColumn), IString("3"));
    EXPECT_EQ(cell(3, kTrackGridNameColumn), IString("Strings"));
    EXPECT_EQ(track(3).program(), 5);
    EXPECT_EQ(edit()->portSpin().numberOfItems(), 1u);
    EXPECT_EQ(edit()->portSpin().value(), IString("-"));
    EXPECT_EQ(boxes.size(), boxesBefore);
}

// Cancel puts the row back; a muted row shows the box checked; the close hides; while
// the transport plays Apply and Cancel are greyed.
TEST_F(TrackEditWindow, CancelMuteAndGreying) {
    startWith(MidiRoad::virtualPort);
    window->trackGrid().setCellText(4, kTrackGridMuteColumn, "       X  ");
    doubleClickRow(4, kTrackGridNameColumn);
    EXPECT_TRUE(edit()->muteBox().isSelected());
    IUserInput::typeText(edit()->nameField(), "gone");
    edit()->loopSpin().spinTo(7);
    IUserInput::click(edit()->cancelButton(), centreOf(edit()->cancelButton()));
    IApplication::current().processEvents();
    EXPECT_FALSE(edit()->isVisible());
    EXPECT_EQ(cell(4, kTrackGridNameColumn), IString(""));
    EXPECT_EQ(cell(4, kTrackGridLoopColumn), IString("0"));
    // The window manager's close only hides the kept window.
    doubleClickRow(4, kTrackGridNameColumn);
    IUserInput::closeByWindowManager(*edit());
    IApplication::current().processEvents();
    ASSERT_TRUE(edit());
    EXPECT_FALSE(edit()->isVisible());
    edit()->setEditingEnabled(false);
    EXPECT_FALSE(edit()->applyButton().isEnabled());
    EXPECT_FALSE(edit()->channelSpin().isEnabled());
    edit()->setEditingEnabled(true);
    EXPECT_TRUE(edit()->applyButton().isEnabled());
}

// The compact layout below 801 pixels, and the wide one.
TEST_F(TrackEditWindow, WideAndCompactSizes) {
    for (int width : {1280, 800}) {
        ITrackEdit made(nullptr, nullptr, nullptr, nullptr, width, kTrackEditId,
                        IWindow::desktopWindow(), nullptr, ITrackEdit::defaultFramingSpec(),
                        ITrackEdit::defaultStyle(), ITrackEdit::defaultTitle());
        made.initializePart();
        made.setRangeType(0, "Numeric");
        made.show();
        IApplication::current().processEvents();
        EXPECT_EQ(made.size().width(), width > 800 ? 401 : 306);
        if (width <= 800) saveScreenshotIfRequested(made, "track-edit-compact");
    }
}

// The dialogs as the track commands open them: Track Copy hands back its number,
// Rechannel its channel, Cancel nothing; the merge window shows its refusals in order and
// stays open, then merges.
TEST_F(TrackEditWindow, DialogsOfTheTrackCommands) {
    startWith(MidiRoad::virtualPort);
    track(3).appendEvent(noteOn(0));
    track(3).appendEvent(noteOn(100, 62));
    track(4).appendEvent(noteOn(0));
    track(5).appendEvent(noteOn(0));  // number 4
    WindowTrackPrompts prompts(window.get(), window->transport(), &window->sequence(), 1280,
                               nullptr, nullptr);
    bool cancel = false;
    std::vector<IString> merges;
    IFrameWindow::setModalTestAnswerer([&](IFrameWindow& frame) -> unsigned long {
        frame.show();
        IApplication::current().processEvents();
        if (auto* copy = dynamic_cast<ITrackCopy*>(&frame)) {
            EXPECT_EQ(copy->targetSpin().highest(), 32);
            copy->targetSpin().spinTo(9);
            saveScreenshotIfRequested(frame, "track-copy");
            IPushButton& button = cancel ? copy->cancelButton() : copy->okButton();
            IUserInput::click(button, centreOf(button));
        } else if (auto* rechannel = dynamic_cast<IRechannel*>(&frame)) {
            EXPECT_EQ(rechannel->label().text(), IString("Current channel is: 10 Change to:"));
            EXPECT_EQ(rechannel->channelSpin().value(), 1);
            rechannel->channelSpin().spinTo(12);
            saveScreenshotIfRequested(frame, "rechannel");
            IPushButton& button = cancel ? rechannel->cancelButton() : rechannel->okButton();
            IUserInput::click(button, centreOf(button));
        } else if (auto* merge = dynamic_cast<IMergeTracks*>(&frame)) {
            saveScreenshotIfRequested(frame, "merge-tracks");
            for (auto [a, b, t] : {std::tuple{1, 1, 2}, std::tuple{2, 3, 3}, std::tuple{2, 3, 4},
                                   std::tuple{2, 3, 10}}) {
                merge->firstSpin().spinTo(a);
                merge->secondSpin().spinTo(b);
                merge->targetSpin().spinTo(t);
                IUserInput::click(merge->okButton(), centreOf(merge->okButton()));
                IApplication::current().processEvents();
                merges.push_back(frame.isVisible() ? IString("open") : IString("closed"));
            }
        }
        IApplication::current().processEvents();
        return frame.isVisible() ? 0 : frame.result();
    });
    int target = 0, channel = 0;
    EXPECT_EQ(prompts.chooseCopyTarget(32, target), 1);
    EXPECT_EQ(target, 9);
    EXPECT_EQ(prompts.chooseChannel(10, channel), 1);
    EXPECT_EQ(channel, 12);
    cancel = true;
    EXPECT_EQ(prompts.chooseCopyTarget(32, target), 0);
    EXPECT_EQ(prompts.chooseChannel(10, channel), 0);
    EXPECT_EQ(target, 9);
    EXPECT_EQ(channel, 12);
    boxes.clear();
    EXPECT_EQ(prompts.mergeTracks(), 1);
    EXPECT_EQ(merges, (std::vector<IString>{"open", "open", "open", "closed"}));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, IString(mergetracks::kSameSources));
    EXPECT_EQ(boxes[1].text, IString(mergetracks::kTargetIsSource));
    EXPECT_EQ(boxes[2].text, IString(mergetracks::kTargetNotEmpty));
    EXPECT_EQ(track(11).numberOfEvents(), 3u);
}

// A typed channel outside 1-16 is handed back clamped, never as a broken status byte.
TEST(IRechannelValue, TypedChannelIsClamped) {
    EXPECT_EQ(IRechannel::acceptedChannel(0), 1);
    EXPECT_EQ(IRechannel::acceptedChannel(40), 16);
    EXPECT_EQ(IRechannel::acceptedChannel(7), 7);
}

// When the main window reports its tracks replaced (as after a Delete) the window hides
// and lets its track go, so a later Apply reaches no destroyed track.
TEST_F(TrackEditWindow, ReplacedTracksAreLetGo) {
    startWith(MidiRoad::virtualPort);
    doubleClickRow(5, kTrackGridNameColumn);
    ASSERT_EQ(edit()->track(), &track(5));
    window->notifySequenceReplaced();
    EXPECT_FALSE(edit()->isVisible());
    EXPECT_EQ(edit()->track(), nullptr);
    const int modifiedBefore = *window->modifiedFlag();
    edit()->updateGrid();
    edit()->revertTrack();
    EXPECT_EQ(*window->modifiedFlag(), modifiedBefore);
}
