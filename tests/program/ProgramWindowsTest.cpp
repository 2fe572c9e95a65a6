// The program's windows registered as main() does: the menu items of the registered
// dialogs are enabled, and choosing one runs its window (answered by the test).

#include <gtest/gtest.h>

#include "audio/IMasterAudio.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/AudioLibrarySession.hpp"
#include "platform/audiodev/AudioDevice.hpp"
#include "platform/ui/ICircularSlider.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "program/ProgramWindows.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"

namespace {
class ProgramWindows : public MainWindowFixture {};
}  // namespace

TEST_F(ProgramWindows, RegisteredDialogsOpenFromTheMenus) {
    registerProgramWindows();
    std::vector<IString> titles;
    IFrameWindow::setModalTestAnswerer([&](IFrameWindow& frame) -> unsigned long {
        titles.push_back(frame.title());
        return 0;
    });
    start();
    ASSERT_TRUE(window);
    window->show();
    IApplication::current().processEvents();
    IMenuBar& menu = window->menuBar();
    for (unsigned long id : {kTempoMapItem, kMeterMapItem, kStatsItem, kGeneralSettingsItem,
                             kPortMapItem, kCopyTrackItem, kBarsItem})
        EXPECT_TRUE(menu.isItemEnabled(id)) << id;
    for (unsigned long id : {kTempoMapItem, kMeterMapItem, kStatsItem, kPortMapItem}) {
        const std::size_t before = titles.size();
        ASSERT_TRUE(IUserInput::selectMenuItem(menu, id));
        IApplication::current().processEvents();
        EXPECT_EQ(titles.size(), before + 1) << id;
    }
    EXPECT_EQ(*window->modifiedFlag(), 0);
}

// The bar commands, the scrap viewer and the data filter come alive with main()'s
// registration; the tool bar's Cut, Copy and Paste run their items; playing greys the
// commands that change tracks.
TEST_F(ProgramWindows, BarCommandsFollowTheTransport) {
    registerProgramWindows();
    std::vector<IString> titles;
    IFrameWindow::setModalTestAnswerer([&](IFrameWindow& frame) -> unsigned long {
        titles.push_back(frame.title());
        return 0;
    });
    start();
    ASSERT_TRUE(window);
    window->show();
    IApplication::current().processEvents();
    IMenuBar& menu = window->menuBar();
    const unsigned long editing[] = {kQuantizeItem, kCopyBarsItem, kPasteItem, kCutItem,
                                     kDeleteBarsItem};
    for (unsigned long id : editing) EXPECT_TRUE(menu.isItemEnabled(id)) << id;
    for (unsigned long id : {kScrapItem, kDataFilterItem}) EXPECT_TRUE(menu.isItemEnabled(id));
    for (unsigned long id : {kCutButton, kCopyButton, kPasteButton})
        EXPECT_TRUE(window->button(id)->isEnabled()) << id;

    ASSERT_TRUE(IUserInput::selectMenuItem(menu, kDataFilterItem));
    IApplication::current().processEvents();
    EXPECT_EQ(titles.size(), 1u);

    // No track is selected: Copy answers with a notice, not a window.
    IToolBarButton& copy = *window->button(kCopyButton);
    const std::size_t notices = boxes.size();
    IUserInput::click(copy, IPoint(copy.size().width() / 2, copy.size().height() / 2));
    IApplication::current().processEvents();
    EXPECT_EQ(boxes.size(), notices + 1);
    EXPECT_EQ(titles.size(), 1u);

    IToolBarButton& play = *window->button(kPlayButton);
    IUserInput::click(play, IPoint(play.size().width() / 2, play.size().height() / 2));
    IApplication::current().processEvents();
    ASSERT_TRUE(window->transport()->isPlaying());
    for (unsigned long id : editing) EXPECT_FALSE(menu.isItemEnabled(id)) << id;
    for (unsigned long id : {kCutButton, kCopyButton, kPasteButton})
        EXPECT_FALSE(window->button(id)->isEnabled()) << id;
}

// Settings > Audio opens the master settings, with digital audio on or off; a dial turned
// there goes to the library, and the library's answer to the main window's sound-control
// block (without an output the library refuses it and keeps its neutral value).
TEST_F(ProgramWindows, AudioSettingsOpenTheMasterDials) {
    struct Road {
        AudioRoad audio;
        int result;
        int reverb;
    };
    const Road roads[] = {{AudioRoad::null, audioSuccess, 255},
                          {AudioRoad::failing, audioWrongOutput, masterReverbNeutral}};
    registerProgramWindows();
    for (const Road& road : roads) {
        SCOPED_TRACE(road.audio == AudioRoad::null ? "audio on" : "audio off");
        window.reset();
        int opened = 0;
        IFrameWindow::setModalTestAnswerer([&](IFrameWindow& frame) -> unsigned long {
            auto* dialog = dynamic_cast<IMasterAudio*>(&frame);
            if (!dialog) return 0;
            ++opened;
            dialog->show();
            IApplication::current().processEvents();
            IUserInput::turnDial(dialog->dial(3), 255);
            IApplication::current().processEvents();
            return 0;
        });
        start(MidiRoad::virtualPort, road.audio);
        ASSERT_TRUE(window);
        window->show();
        IApplication::current().processEvents();
        IMenuBar& menu = window->menuBar();
        EXPECT_TRUE(menu.isItemEnabled(kAudioSettingsItem));
        ASSERT_TRUE(IUserInput::selectMenuItem(menu, kAudioSettingsItem));
        IApplication::current().processEvents();
        EXPECT_EQ(opened, 1);
        EXPECT_EQ(window->soundControl().result, road.result);
        int reverb = -1;
        EXPECT_EQ(audioQueryMasterControl(audioMasterReverb, reverb), audioSuccess);
        EXPECT_EQ(reverb, road.reverb);
    }
}
