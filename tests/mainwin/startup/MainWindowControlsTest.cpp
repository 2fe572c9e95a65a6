#include "mainwin/MainWindowControls.hpp"

#include <gtest/gtest.h>

#include "resources/MainWindowIds.hpp"

// The state's rule: MIDI off takes the transport buttons, Mixer, Panic and six items;
// 7018 only Record; a window without a factory takes what opens it.
TEST(MainWindowControls, StateRuleTable) {
    MainWindowStateStruct on;
    for (bool& r : on.registered) r = true;
    MainWindowStateStruct off = on;
    off.midiDisabled = true;
    MainWindowStateStruct noRecording = on;
    noRecording.recordingUnavailable = true;
    MainWindowStateStruct noWindows;

    struct Case {
        unsigned long id;
        bool isButton;
        bool midiOn, midiOff, recordingOff, unregistered;
    } cases[] = {
        {kPlayButton, true, true, false, true, true},
        {kRecordButton, true, true, false, false, true},
        {kStopButton, true, true, false, true, true},
        {kPauseButton, true, false, false, false, false},
        {kMixerButton, true, true, false, true, false},
        {kPanicButton, true, true, false, true, true},
        {kCommentsButton, true, true, true, true, false},
        {kAudioButton, true, true, true, true, false},
        {kOpenButton, true, true, true, true, true},
        {kMixerItem, false, true, false, true, false},
        {kMidiThruItem, false, true, false, true, true},
        {kEndlessLoopItem, false, true, false, true, true},
        {kStepRecordItem, false, true, false, true, true},
        {kControllersItem, false, true, false, true, false},
        {kSysExItem, false, true, false, true, false},
        {kBarsItem, false, true, true, true, false},
        {kRhythmItem, false, true, true, true, true},
        {kUsingHelpItem, false, true, true, true, true},
    };
    for (const auto& c : cases) {
        auto allowed = [&](const MainWindowStateStruct& s) {
            return c.isButton ? buttonAllowed(c.id, s) : menuItemAllowed(c.id, s);
        };
        EXPECT_EQ(allowed(on), c.midiOn) << c.id;
        EXPECT_EQ(allowed(off), c.midiOff) << c.id;
        EXPECT_EQ(allowed(noRecording), c.recordingOff) << c.id;
        EXPECT_EQ(allowed(noWindows), c.unregistered) << c.id;
    }
}

// Only built commands enable their controls: help now, the rest with their own work.
TEST(MainWindowControls, UnbuiltActionsStayDisabled) {
    MainWindowStateStruct state;
    for (bool& r : state.registered) r = true;
    EXPECT_TRUE(menuItemEnabled(kHelpIndexItem, state));
    EXPECT_TRUE(menuItemEnabled(kMixerItem, state));
    EXPECT_FALSE(menuItemEnabled(kSaveItem, state));
    EXPECT_FALSE(buttonEnabled(kPlayButton, state));
    EXPECT_FALSE(buttonEnabled(kNewButton, state));
}
