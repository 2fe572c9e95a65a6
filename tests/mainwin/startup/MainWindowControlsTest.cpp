/*
 * Checks the rules that decide which main window buttons and menu items can be used, with a
 * MainWindowStateStruct as the only input besides the control's id. buttonAllowed and
 * menuItemAllowed answer from the state's flags and file type, while buttonEnabled and
 * menuItemEnabled are also asked about unbuilt controls and the transport's activity.
 * windowItemEnabled answers for the ~Window items, which can share an id with an ordinary menu
 * item. The tests fill plain state values and compare the answers with tables, so no window has to
 * be opened.
 */
#include "mainwin/MainWindowControls.hpp"

#include <gtest/gtest.h>

#include "resources/MainWindowIds.hpp"

// The state's rule: MIDI off takes the transport buttons, Mixer, Panic and six items;
// 7018 only Record; a window without a factory takes what opens it.
TEST(MainWindowControls, StateRuleTable) {
    // The factories are all marked as present, because a default state has none and would refuse
    // Mixer, Comments and the like for that reason alone. The two states copied from this one then
    // differ from it in a single flag.
    MainWindowStateStruct on;
    for (bool& r : on.registered) r = true;
    MainWindowStateStruct off = on;
    off.midiDisabled = true;
    MainWindowStateStruct noRecording = on;
    noRecording.recordingUnavailable = true;
    // Kept at its defaults on purpose: no factory is registered, so Mixer and Bars are refused
    // while Play and Open remain allowed.
    MainWindowStateStruct noWindows;

    // The four expected answers stand in the order on, off, noRecording, noWindows. Record reads
    // true, false, false, true: MIDI off and a missing recording each refuse it, a missing factory
    // does not. Pause is false in all four because none of these states sets an activity, and
    // Pause is expected only while playing.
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
        // Buttons and menu items have separate rule functions, so the flag in the row picks which
        // one is asked.
        auto allowed = [&](const MainWindowStateStruct& s) {
            return c.isButton ? buttonAllowed(c.id, s) : menuItemAllowed(c.id, s);
        };
        EXPECT_EQ(allowed(on), c.midiOn) << c.id;
        EXPECT_EQ(allowed(off), c.midiOff) << c.id;
        EXPECT_EQ(allowed(noRecording), c.recordingOff) << c.id;
        EXPECT_EQ(allowed(noWindows), c.unregistered) << c.id;
    }
}

// Only built commands enable their controls; a registered dialog command enables its item.
TEST(MainWindowControls, UnbuiltActionsStayDisabled) {
    MainWindowStateStruct state;
    // With all factories present, a false further down cannot be blamed on a missing window.
    for (bool& r : state.registered) r = true;
    EXPECT_TRUE(menuItemEnabled(kHelpIndexItem, state));
    EXPECT_TRUE(menuItemEnabled(kMixerItem, state));
    EXPECT_TRUE(buttonEnabled(kPlayButton, state));
    EXPECT_FALSE(buttonEnabled(kCutButton, state));
    // Quantize and Tempo Map stay off although all windows are registered: a dialog command is
    // looked up in registeredCommands, not in registered.
    EXPECT_FALSE(menuItemEnabled(kQuantizeItem, state));
    EXPECT_FALSE(menuItemEnabled(kTempoMapItem, state));
    state.registeredCommands = {kTempoMapItem};
    EXPECT_TRUE(menuItemEnabled(kTempoMapItem, state));
    // Registration is needed but not enough. The same registered command goes off again as soon as
    // the transport plays.
    state.activity = TransportActivity::playing;
    EXPECT_FALSE(menuItemEnabled(kTempoMapItem, state));
}

namespace {

// One control and its expected answers. The order of the six states must match the order in which
// the test fills its own array of states, since both are indexed by the same number.
struct ControlRow {
    const char* name;
    unsigned long id;
    bool isButton;
    // idle, playing, recording MIDI, recording audio, MIDI off, 7018.
    bool states[6];
};

// Asks the Enabled functions and not the Allowed ones, so the activity and the registered commands
// count in the answer.
bool enabledIn(const ControlRow& row, const MainWindowStateStruct& state) {
    return row.isButton ? buttonEnabled(row.id, state) : menuItemEnabled(row.id, state);
}

}  // namespace

// Every set of controls in every transport state, with MIDI off and 7018; after Stop and
// after the engine's stop notice the window is idle again, which is the first column.
// Controls are taken as built here (every window registered, every dialog command too).
TEST(MainWindowControls, ControlSetsByTransportState) {
    // Read a row from left to right. Record is 1, 0, 1, 1, 0, 0: usable when idle, off while
    // playing, still on during both kinds of recording, and off with MIDI disabled or recording
    // unavailable. Audio recording differs from it in staying off while MIDI is recorded and in
    // not depending on the last two flags.
    const ControlRow rows[] = {
        {"File menu", kFileMenu, false, {1, 0, 0, 0, 1, 1}},
        {"Edit menu", kEditMenu, false, {1, 0, 0, 0, 1, 1}},
        {"Track menu", kTrackMenu, false, {1, 0, 0, 0, 1, 1}},
        {"Digital Audio", kDigitalAudioItem, false, {1, 0, 0, 0, 1, 1}},
        {"Rhythm Editor", kRhythmItem, false, {1, 0, 0, 0, 1, 1}},
        {"Exit", kExitItem, false, {1, 0, 0, 0, 1, 1}},
        {"Tempo Map", kTempoMapItem, false, {1, 0, 0, 0, 1, 1}},
        {"Meter Map", kMeterMapItem, false, {1, 0, 0, 0, 1, 1}},
        {"Step Record", kStepRecordItem, false, {1, 0, 0, 0, 0, 1}},
        {"Event List", kEventListItem, false, {1, 0, 0, 0, 1, 1}},
        {"Mixer item", kMixerItem, false, {1, 1, 1, 1, 0, 1}},
        {"MIDI Thru", kMidiThruItem, false, {1, 1, 1, 1, 0, 1}},
        {"Bars", kBarsItem, false, {1, 1, 1, 1, 1, 1}},
        {"Rewind", kRewindButton, true, {1, 0, 0, 0, 0, 1}},
        {"Fast Forward", kFastForwardButton, true, {1, 0, 0, 0, 0, 1}},
        {"Metronome", kMetronomeButton, true, {1, 0, 0, 0, 1, 1}},
        {"Back", kBackButton, true, {1, 0, 0, 0, 1, 1}},
        {"Forward", kForwardButton, true, {1, 0, 0, 0, 1, 1}},
        {"Record", kRecordButton, true, {1, 0, 1, 1, 0, 0}},
        {"Audio recording", kAudioRecordingButton, true, {1, 0, 0, 1, 1, 1}},
        {"Pause", kPauseButton, true, {0, 1, 0, 0, 0, 0}},
        {"Panic", kPanicButton, true, {1, 0, 1, 1, 0, 1}},
        {"Play", kPlayButton, true, {1, 1, 0, 0, 0, 1}},
        {"Stop", kStopButton, true, {1, 1, 1, 1, 0, 1}},
        {"Mixer button", kMixerButton, true, {1, 1, 1, 1, 0, 1}},
        {"Comments", kCommentsButton, true, {1, 1, 1, 1, 1, 1}},
        {"Audio", kAudioButton, true, {1, 1, 1, 1, 1, 1}},
    };
    MainWindowStateStruct base;
    for (bool& r : base.registered) r = true;
    // Registers an inclusive range of ids, whether or not each one is a dialog command. A dialog
    // command numbered above kMeterMapItem would not be covered and would need its own entry here.
    for (unsigned long id = kNewItem; id <= kMeterMapItem; ++id)
        base.registeredCommands.push_back(id);
    MainWindowStateStruct states[6];
    const TransportActivity activities[] = {TransportActivity::idle, TransportActivity::playing,
                                            TransportActivity::recordingMidi,
                                            TransportActivity::recordingAudio};
    // The first four states change only the activity. The last two keep the activity of base and
    // change one flag, so the table does not cover MIDI off combined with playing or recording.
    for (int i = 0; i < 4; ++i) {
        states[i] = base;
        states[i].activity = activities[i];
    }
    states[4] = base;
    states[4].midiDisabled = true;
    states[5] = base;
    states[5].recordingUnavailable = true;
    for (const auto& row : rows)
        for (int s = 0; s < 6; ++s)
            EXPECT_EQ(enabledIn(row, states[s]), row.states[s]) << row.name << " state " << s;
    // The pop-up menu is available when idle and refused in the three active states; the two flag
    // states are not checked for it.
    EXPECT_TRUE(popUpMenuEnabled(states[0]));
    for (int s = 1; s < 4; ++s) EXPECT_FALSE(popUpMenuEnabled(states[s])) << s;
}

// Unbuilt controls stay off in every state, as do controls whose window has no factory
// and Record while recording is unavailable: no state switches them on again.
TEST(MainWindowControls, NothingReenablesUnbuiltOrForbidden) {
    for (auto activity : {TransportActivity::idle, TransportActivity::playing,
                          TransportActivity::recordingMidi, TransportActivity::recordingAudio}) {
        // A new state is made for each activity and registered is left at false, so Mixer and Bars
        // are refused for want of a factory, and Cut because it is not built.
        MainWindowStateStruct state;
        state.activity = activity;
        state.recordingUnavailable = true;
        EXPECT_FALSE(buttonEnabled(kRecordButton, state));
        EXPECT_FALSE(buttonEnabled(kMixerButton, state));
        EXPECT_FALSE(buttonEnabled(kCutButton, state));
        EXPECT_FALSE(menuItemEnabled(kBarsItem, state));
        EXPECT_FALSE(menuItemEnabled(kStatsItem, state));
        // Set only now, so that the refusals above are shown to hold without MIDI being off.
        state.midiDisabled = true;
        EXPECT_FALSE(menuItemEnabled(kMidiThruItem, state));
        EXPECT_FALSE(buttonEnabled(kPlayButton, state));
    }
}

// The Convert items follow the file type.
TEST(MainWindowControls, ConvertItemsFollowTheFileType) {
    // A conversion to the type the file already has is refused. A type 1 file may become type 0 or
    // native, a type 0 file may become type 1 or native, and a native file may become either MIDI
    // type. Merge needs more than type 0, so only the middle row refuses it.
    struct Case {
        int format;
        bool native;
        bool type0, type1, typeNative, merge;
    } cases[] = {
        {1, false, true, false, true, true},
        {0, false, false, true, true, false},
        {1, true, true, true, false, true},
    };
    for (const auto& c : cases) {
        MainWindowStateStruct state;
        state.format = c.format;
        state.native = c.native;
        EXPECT_EQ(menuItemAllowed(kConvertType0Item, state), c.type0) << c.format << c.native;
        EXPECT_EQ(menuItemAllowed(kConvertType1Item, state), c.type1) << c.format << c.native;
        EXPECT_EQ(menuItemAllowed(kConvertTypeKSeqItem, state), c.typeNative)
            << c.format << c.native;
        EXPECT_EQ(menuItemAllowed(kMergeTracksItem, state), c.merge) << c.format << c.native;
    }
}

// A ~Window item is enabled exactly while its window is made, in every state (MIDI off,
// playing); the menu item sharing its id keeps its own rule, and the windows that have no
// ~Window item (comments, audio track) gain nothing from being made.
TEST(MainWindowControls, WindowItemsFollowTheirWindows) {
    // Pairs a menu id with the window it opens. Where hasWindowItem is false, making the window
    // must still leave windowItemEnabled false for that id.
    struct Case {
        unsigned long id;
        SecondaryWindowKind kind;
        bool hasWindowItem;
    } cases[] = {
        {kMixerItem, SecondaryWindowKind::mixer, true},
        {kBarsItem, SecondaryWindowKind::bars, true},
        {kControllersItem, SecondaryWindowKind::controllers, true},
        {kSysExItem, SecondaryWindowKind::sysEx, true},
        {kCommentsItem, SecondaryWindowKind::comments, false},
        {kDigitalAudioItem, SecondaryWindowKind::audioTrack, false},
    };
    for (const auto& c : cases)
        for (bool midiOff : {false, true})
            for (auto activity : {TransportActivity::idle, TransportActivity::playing}) {
                SCOPED_TRACE(testing::Message() << c.id << " MIDI off " << midiOff);
                MainWindowStateStruct state;
                for (bool& r : state.registered) r = true;
                state.midiDisabled = midiOff;
                state.activity = activity;
                // The factory is registered but the window is not made yet, and registration alone
                // must not enable the ~Window item.
                EXPECT_FALSE(windowItemEnabled(c.id, state));
                // Taken before the window is made, so the later comparison shows that made has no
                // influence on the ordinary item, whether that item is on or off in this state.
                const bool before = menuItemEnabled(c.id, state);
                // The array is indexed by the window's kind, not by its menu id.
                state.made[int(c.kind)] = true;
                EXPECT_EQ(windowItemEnabled(c.id, state), c.hasWindowItem);
                EXPECT_EQ(menuItemEnabled(c.id, state), before);
            }
    // Spells out the case where the two answers for one id differ: with MIDI off the SysEx menu
    // item is refused, yet the ~Window item of the window already made stays usable.
    MainWindowStateStruct off;
    for (bool& r : off.registered) r = true;
    off.midiDisabled = true;
    off.made[int(SecondaryWindowKind::sysEx)] = true;
    EXPECT_FALSE(menuItemEnabled(kSysExItem, off));
    EXPECT_TRUE(windowItemEnabled(kSysExItem, off));
}
