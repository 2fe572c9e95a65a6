#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/MainWindowControls.hpp"
#include "mainwin/SecondaryWindows.hpp"
#include "platform/ui/IObjectWindow.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "resources/MainWindowIds.hpp"
#include "sequence/IMidiTrack.hpp"
#include "tests/views/toolwindows/ToolWindowFixture.hpp"
#include "views/IMIDIControllers.hpp"
#include "views/ISysExWindow.hpp"
#include "views/ITrackMixer.hpp"
#include "views/ToolWindowRegistration.hpp"

namespace {

class ToolWindowRegistration : public ToolWindowTest {
  protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        registerToolWindows();
    }
    void TearDown() override {
        unregisterToolWindows();
        ToolWindowTest::TearDown();
    }
};

}  // namespace

// With the factories in the table, the main window's controls for the four windows come
// alive; with MIDI off the mixer's stay disabled (with the Controllers and System Exclusive
// items, by the main window's rule) and the mixer's factory makes none.
TEST_F(ToolWindowRegistration, MixerOnlyWithATransport) {
    const MainWindowStateStruct on = currentWindowState(false, false);
    const MainWindowStateStruct off = currentWindowState(true, false);
    for (unsigned long item : {kBarsItem, kControllersItem, kSysExItem})
        EXPECT_TRUE(menuItemEnabled(item, on)) << item;
    EXPECT_TRUE(menuItemEnabled(kBarsItem, off));
    EXPECT_TRUE(menuItemEnabled(kMixerItem, on));
    EXPECT_TRUE(buttonEnabled(kMixerButton, on));
    EXPECT_FALSE(menuItemEnabled(kMixerItem, off));
    EXPECT_FALSE(buttonEnabled(kMixerButton, off));

    ISequence<IMidiTrack*> tracks;
    int modified = 0;
    SecondaryWindowContext context;
    context.sequence = &tracks;
    context.modified = &modified;
    context.screenWidth = 1280;
    EXPECT_EQ(SecondaryWindowRegistry::create(SecondaryWindowKind::mixer, context), nullptr);

    IObjectWindow owner(15000);
    IMidiTimerServices transport(&tracks, m_midi.get(), &owner);
    context.wrapper = m_midi.get();
    context.transport = &transport;
    context.mixerRectangle = IRectangle();  // never stored: the default framing
    std::unique_ptr<ISecondaryWindow> mixer =
        SecondaryWindowRegistry::create(SecondaryWindowKind::mixer, context);
    ASSERT_NE(dynamic_cast<ITrackMixer*>(mixer.get()), nullptr);
    EXPECT_EQ(mixer->frame().rect(), ITrackMixer::defaultFramingSpec(1280));
}

// MIDI off (no wrapper, no transport): the other windows are built and usable, their
// sends do nothing.
TEST_F(ToolWindowRegistration, OtherWindowsWorkWithMidiOff) {
    ISequence<IMidiTrack*> tracks;
    SecondaryWindowContext context;
    context.sequence = &tracks;
    context.screenWidth = 800;
    for (SecondaryWindowKind kind : {SecondaryWindowKind::bars, SecondaryWindowKind::controllers,
                                     SecondaryWindowKind::sysEx}) {
        std::unique_ptr<ISecondaryWindow> window = SecondaryWindowRegistry::create(kind, context);
        ASSERT_NE(window, nullptr);
        window->frame().show();
        settle();
        if (auto* librarian = dynamic_cast<ISysExWindow*>(window.get())) {
            IUserInput::click(librarian->addButton(), IPoint(5, 5));
            IUserInput::click(librarian->sendAllButton(), IPoint(5, 5));
            EXPECT_EQ(librarian->library().size(), 1u);
        }
        if (auto* bars = dynamic_cast<IBarsWindowPart*>(window.get())) bars->refresh();
        settle();
    }
    EXPECT_EQ(m_backend->logSize(), 0u);
}
