/*
 * Holds tables for three small rules of the main window: which action a menu id gives, which track
 * a grid row stands for, and what closing the window has to do first. The functions are called
 * with plain values and their results compared, so the tests share no state and need no fixture.
 */
#include <gtest/gtest.h>

#include "mainwin/CloseDecision.hpp"
#include "mainwin/MenuDispatch.hpp"
#include "mainwin/TrackRows.hpp"
#include "resources/MainWindowIds.hpp"

// Ids to actions, history entries counted from 0, unknown ids doing nothing.
TEST(MenuDispatch, IdsGiveTheirActions) {
    // The history ids form a range that gives one action, checked at its first and tenth id. The
    // last three rows must give none; the final one is the id of a menu, not of an item in it.
    struct Case {
        unsigned long id;
        MenuAction action;
    } cases[] = {
        {kNewItem, MenuAction::newSequence},
        {kOpenItem, MenuAction::openFile},
        {kSaveAsItem, MenuAction::saveAs},
        {kExitItem, MenuAction::exitProgram},
        {kFirstHistoryItem, MenuAction::openHistoryEntry},
        {kFirstHistoryItem + 9, MenuAction::openHistoryEntry},
        {kCopyBarsItem, MenuAction::copyBars},
        {kCutItem, MenuAction::cutBars},
        {kDeleteBarsItem, MenuAction::deleteBars},
        {kAppendItem, MenuAction::appendTrack},
        {kMidiThruItem, MenuAction::midiThru},
        {kAutoRewindItem, MenuAction::autoRewind},
        {kMixerItem, MenuAction::mixerWindow},
        {kMeterMapItem, MenuAction::meterMap},
        {kHelpIndexItem, MenuAction::helpIndex},
        {kGeneralHelpItem, MenuAction::generalHelp},
        {15063, MenuAction::none},
        {15079, MenuAction::none},
        {kFileMenu, MenuAction::none},
    };
    for (const auto& c : cases) EXPECT_EQ(menuActionFor(c.id), c.action) << c.id;
    // The entry is the distance from the first history id, so the first id plus 3 gives 3. Ids
    // outside the range give -1, which a caller must test before using it as an index.
    EXPECT_EQ(historyEntryFor(kFirstHistoryItem + 3), 3);
    EXPECT_EQ(historyEntryFor(kFirstHistoryItem - 1), -1);
    EXPECT_EQ(historyEntryFor(kExitItem), -1);
}

// Row to element: type 0 shows element 1 in row 2; type 1 element r in row r.
TEST(TrackRows, OneRuleForBothTypes) {
    // The number of tracks is the upper limit: of 33 tracks row 33 gives 33 and row 34 gives -1.
    // Row 1 gives -1 in both types, and in type 0 row 2 also gives -1 when there is no track.
    struct Case {
        int row, format, tracks, element;
    } cases[] = {
        {1, 1, 33, -1}, {2, 1, 33, 2}, {33, 1, 33, 33}, {34, 1, 33, -1}, {0, 1, 33, -1},
        {1, 0, 1, -1},  {2, 0, 1, 1},  {3, 0, 1, -1},   {2, 0, 0, -1},   {-5, 0, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trackElementForRow(c.row, c.format, c.tracks), c.element)
            << "row " << c.row << " format " << c.format;
}

// The close: refused while busy (MIDI on), else the transport stopped and the question
// asked when modified, MIDI on or off; a Yes that does not save keeps the window.
TEST(CloseDecision, Table) {
    // Inputs first, then the expected decision. Busy with MIDI on refuses and does nothing else,
    // even when modified. With MIDI off the idle flag has no effect and the transport is not
    // stopped.
    struct Case {
        bool midiOff, idle, modified;
        bool refuse, stop, ask;
    } cases[] = {
        {false, true, false, false, true, false}, {false, true, true, false, true, true},
        {false, false, true, true, false, false}, {false, false, false, true, false, false},
        {true, true, true, false, false, true},   {true, false, true, false, false, true},
        {true, true, false, false, false, false},
    };
    for (const auto& c : cases) {
        CloseQuestionStruct d = decideClose(c.midiOff, c.idle, c.modified);
        EXPECT_EQ(d.refuseBusy, c.refuse) << c.midiOff << c.idle << c.modified;
        EXPECT_EQ(d.stopTransport, c.stop) << c.midiOff << c.idle << c.modified;
        EXPECT_EQ(d.askToSave, c.ask) << c.midiOff << c.idle << c.modified;
    }
    // After a No the outcome of saving is not considered, so even cancelled lets the window close.
    EXPECT_TRUE(closesAfterAnswer(SaveAnswer::no, SaveOutcome::cancelled));
    EXPECT_TRUE(closesAfterAnswer(SaveAnswer::yes, SaveOutcome::saved));
    EXPECT_FALSE(closesAfterAnswer(SaveAnswer::yes, SaveOutcome::failed));
    EXPECT_FALSE(closesAfterAnswer(SaveAnswer::yes, SaveOutcome::cancelled));
}
