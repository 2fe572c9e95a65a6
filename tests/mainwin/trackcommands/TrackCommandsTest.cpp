/*
 * Runs the track commands on a real TrackSequence and grid, with the dialogs replaced by scripted
 * answers. TrackCommands works through pointers to the fixture's counter, selected row, record row
 * and modified flag, so a test sets these variables, runs a command and reads the same variables
 * back. The prompts object records the notices, questions and announcements a command makes on the
 * way. The file type is taken from the global sequenceHeader, which is why the fixture resets the
 * globals both before and after a test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "mainwin/GridColorSettings.hpp"
#include "mainwin/TrackCommandTexts.hpp"
#include "mainwin/TrackCommands.hpp"
#include "mainwin/TrackGrid.hpp"
#include "mainwin/TrackSequence.hpp"
#include "sequence/IMidiTrack.hpp"
#include "tests/mainwin/trackgrid/TrackGridWindow.hpp"
#include "tests/sequence/EventBuilders.hpp"

namespace {

// Stands in for the user. answer, dialogResult, copyTarget and newChannel are set by a test
// beforehand; the lists and counters are filled by the commands and keep growing through a test
// unless it clears them.
class ScriptedPrompts : public TrackCommandPrompts {
  public:
    void notice(const IString& text, const char*) override { notices.push_back(text); }
    bool ask(const IString& text, const char*) override {
        questions.push_back(text);
        return answer;
    }
    // The target is written even when the result is 0, so a command has to go by the result and
    // must not use the target after a Cancel.
    int chooseCopyTarget(int highest, int& target) override {
        copyHighest = highest;
        target = copyTarget;
        return dialogResult;
    }
    // Also hands its channel over on a Cancel, which the re-channel test relies on to show that
    // the value is then ignored.
    int chooseChannel(int current, int& channel) override {
        currentChannel = current;
        channel = newChannel;
        return dialogResult;
    }
    int mergeTracks() override { return dialogResult; }
    void setRecordTrack(int position) override { recordTracks.push_back(position); }
    void tracksChanged() override { ++changes; }
    // Where the track stood in the sequence when its deletion was announced (0: gone).
    void trackDeleted(const IMidiTrack* track) override {
        ++deletions;
        // Set to 0 before the search, so 0 means that the track had already left the sequence,
        // while the initial -1 means that no deletion was announced.
        deletedAt = 0;
        for (std::size_t i = 1; held && i <= held->tracks().numberOfElements(); ++i)
            if (held->tracks().elementAtPosition(i) == track) deletedAt = int(i);
    }
    // "about" and "changed" with the track's position (0 for every track).
    void trackAboutToChange(const IMidiTrack* track) override { announce("about", track); }
    void trackChanged(const IMidiTrack* track) override { announce("changed", track); }
    // Turns the track pointer into its position, counted from 1. A null track skips the search and
    // is recorded as 0, and so is a track that is no longer in the sequence.
    void announce(const char* what, const IMidiTrack* track) {
        int at = 0;
        for (std::size_t i = 1; track && held && i <= held->tracks().numberOfElements(); ++i)
            if (held->tracks().elementAtPosition(i) == track) at = int(i);
        announcements.emplace_back(what, at);
    }

    // Not owned. SetUp points it at the fixture's sequence; while it is null the searches find
    // nothing.
    const TrackSequence* held = nullptr;
    int deletedAt = -1;
    std::vector<std::pair<std::string, int>> announcements;

    bool answer = true;
    // One result serves the copy, channel and merge dialogs: 1 accepts, 0 cancels.
    int dialogResult = 1;
    int copyTarget = 1, copyHighest = 0, newChannel = 1, currentChannel = 0;
    int changes = 0, deletions = 0;
    std::vector<IString> notices, questions;
    std::vector<int> recordTracks;
};

// Turns the time differences between events into times from the start and puts the time in front
// of the event's bytes. Differences of 480 and then 1000 give 480 and 1480. Two tracks compare
// equal only if times, bytes and order all agree.
std::vector<std::vector<int>> timedBytes(const ITrack& track) {
    std::vector<std::vector<int>> out;
    int time = 0;
    for (const CEvent& event : track.events()) {
        time += event.time();
        std::vector<int> bytes = eventBytes(event);
        bytes.insert(bytes.begin(), time);
        out.push_back(bytes);
    }
    return out;
}

class TrackCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes first so that the type 1 set on the next line stands. The grid is filled
        // before createEmpty receives it.
        resetSequenceGlobals();
        sequenceHeader.format = 1;
        fillTrackGrid(*window.grid, 32, colors);
        tracks.createEmpty(window.grid.get(), nullptr, counter);
        prompts.held = &tracks;
    }
    void TearDown() override { resetSequenceGlobals(); }

    // Builds a new object for each call. Whatever has to last from one command to the next lives
    // in the fixture's variables, whose addresses are passed here.
    TrackCommands commands() {
        return TrackCommands({&tracks, window.grid.get(), &colors, nullptr, &counter, &selected,
                              &recordRow, &modified},
                             prompts);
    }
    // Takes the element's position from 1, which is one more than the number shown in its row:
    // track(6) is the row numbered 5.
    IMidiTrack& track(int element) { return *tracks.tracks().elementAtPosition(element); }
    IString cell(int row, int column) { return window.grid->cellText(row, column); }
    // Writes the track's chunk and reads it into a fresh track.
    std::vector<std::vector<int>> writtenAndRead(IMidiTrack& source, IString& name) {
        // The round trip through a stream compares what the chunk holds, not the fields of the
        // source. The name is handed back separately because timedBytes lists only events.
        std::stringstream stream;
        source.write(stream);
        IMidiTrack copy(source.trackNumber(), nullptr, nullptr);
        copy.read(stream);
        name = copy.name();
        return timedBytes(copy);
    }
    // Gives a track bank 2, program 5 and volume 100 at time 0, then a note and its end, and a
    // second program change later. The first two are the set-up that Erase Data Only must keep;
    // the later program change must go with the rest.
    void fill(IMidiTrack& t) {
        t.appendEvent(makeEvent(0, kKindChannel, {0xB0, 0x00, 0x02}));
        t.appendEvent(makeEvent(0, kKindChannel, {0xC0, 0x05}));
        t.appendEvent(makeEvent(0, kKindChannel, {0xB0, 0x07, 0x64}));
        t.appendEvent(noteOn(0));
        t.appendEvent(makeEvent(480, kKindChannel, {0x80, 60, 0}));
        t.appendEvent(makeEvent(1000, kKindChannel, {0xC0, 0x09}));
        t.computeLength();
    }

    GridColorSettings colors;
    TrackGridWindow window;
    TrackSequence tracks;
    ScriptedPrompts prompts;
    // For the two rows, -1 means none.
    int counter = 0, selected = -1, recordRow = -1, modified = 0;
};

}  // namespace

// Add makes track 34 in row 34, numbered 33, on channel 1 at volume 100, and marks the
// sequence modified; a type-0 sequence refuses it.
TEST_F(TrackCommandsTest, AddAppendsATrackAndItsRow) {
    commands().addNewTrack();
    EXPECT_EQ(counter, 34);
    ASSERT_EQ(window.grid->rowCount(), 34);
    // The track's own number is 34 while its row shows 33.
    EXPECT_EQ(track(34).trackNumber(), 34);
    EXPECT_EQ(cell(34, kTrackGridNumberColumn), IString("33"));
    EXPECT_EQ(cell(34, kTrackGridChannelColumn), IString("1"));
    EXPECT_EQ(cell(34, kTrackGridVolumeColumn), IString("100"));
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(prompts.changes, 1);
    // Changing the global type is enough for the refusal. The counter stays at 34, and the single
    // notice also shows that the first Add gave none.
    sequenceHeader.format = 0;
    commands().addNewTrack();
    EXPECT_EQ(counter, 34);
    EXPECT_EQ(prompts.notices, std::vector<IString>{kCannotAddType0});
}

// Delete of the row numbered 5 leaves 32 tracks numbered without a gap; the marked row
// further down moves up with its track; No changes nothing but still refreshes.
TEST_F(TrackCommandsTest, DeleteRenumbersAndMovesTheMark) {
    // The selected row 6 is the one numbered 5. The record mark is set on a later track so that
    // the deletion has to move it.
    track(6).setName("five");
    track(9).setRecordTrack(1);
    recordRow = 9;
    selected = 6;
    prompts.answer = false;
    commands().deleteTrack();
    EXPECT_EQ(counter, 33);
    EXPECT_EQ(prompts.changes, 1);
    EXPECT_EQ(modified, 0);
    prompts.answer = true;
    commands().deleteTrack();
    EXPECT_EQ(counter, 32);
    EXPECT_EQ(tracks.tracks().numberOfElements(), 32u);
    EXPECT_EQ(window.grid->rowCount(), 32);
    // Row 1 is left out; from row 2 on, the number shown is the row less one, without a gap at the
    // deleted place.
    for (int row = 2; row <= 32; ++row) EXPECT_EQ(cell(row, 1), IString(row - 1));
    for (int element = 1; element <= 32; ++element)
        EXPECT_EQ(track(element).trackNumber(), element);
    // Track 9 is now track 8, so the row, the track's own flag and the position passed to
    // setRecordTrack must all say 8.
    EXPECT_EQ(recordRow, 8);
    EXPECT_TRUE(track(8).isRecordTrack());
    EXPECT_EQ(prompts.recordTracks, std::vector<int>{8});
    // The selected row was deleted, so the selection is cleared and does not pass to the track
    // that moved up.
    EXPECT_EQ(selected, -1);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(prompts.deletions, 1);
    // Announced while the track still stood in its place.
    EXPECT_EQ(prompts.deletedAt, 6);
}

// Deleting or erasing the marked row leaves no record track; a type-0 sequence refuses
// Delete, Copy and Merge and erases its one track from row 2.
TEST_F(TrackCommandsTest, MarkedRowAndType0) {
    // The marked row is also the selected one, so the command acts on the record track itself.
    selected = recordRow = 4;
    track(4).setRecordTrack(1);
    commands().emptyTrack();
    EXPECT_EQ(recordRow, -1);
    EXPECT_FALSE(track(4).isRecordTrack());
    EXPECT_EQ(cell(4, kTrackGridRecordColumn), IString(kRecordMarkBlank));
    selected = recordRow = 5;
    commands().deleteTrack();
    EXPECT_EQ(recordRow, -1);
    // One -1 came from the erase and one from the deletion: each must report that no record track
    // is left.
    EXPECT_EQ(prompts.recordTracks, (std::vector<int>{-1, -1}));

    sequenceHeader.format = 0;
    // In type 0 the one track is shown in row 2, so the erase further down must act on element 1.
    selected = 2;
    commands().deleteTrack();
    commands().copyTrack();
    commands().mergeTracks();
    EXPECT_EQ(prompts.notices,
              (std::vector<IString>{kCannotDeleteType0, kCannotCopyType0, kCannotMergeType0}));
    fill(track(1));
    commands().eraseDataOnly();
    // Of the six events from fill, the first bank and program remain.
    EXPECT_EQ(track(1).numberOfEvents(), 2u);
}

// Copy makes the destination an exact copy with the source's name, row and settings, and
// the file writes what the row shows; copying over events asks first.
TEST_F(TrackCommandsTest, CopyIsExactAndNamed) {
    fill(track(3));
    track(3).setName("Lead");
    track(3).setPort(2);
    track(3).setLoopCount(2);
    track(3).setVolume(70);
    selected = 3;
    prompts.copyTarget = 9;  // row 10
    commands().copyTrack();
    // The dialog is offered shown numbers, so 33 tracks give a highest choice of 32.
    EXPECT_EQ(prompts.copyHighest, 32);
    EXPECT_EQ(timedBytes(track(10)), timedBytes(track(3)));
    EXPECT_EQ(track(10).port(), 2);
    EXPECT_EQ(track(10).loopCount(), 2);
    // The volume is the one setting checked here that does not follow the source: 70 was set there
    // and 100 is expected in the copy.
    EXPECT_EQ(track(10).volume(), 100);
    for (int column : {3, 4, 5, 6, 7, 9, 10}) EXPECT_EQ(cell(10, column), cell(3, column));
    IString name;
    EXPECT_EQ(writtenAndRead(track(10), name), timedBytes(track(3)));
    EXPECT_EQ(name, IString("Lead"));
    EXPECT_EQ(modified, 1);

    prompts.answer = false;
    // Cleared because the first copy set it; otherwise the refused one could not be seen to leave
    // it alone.
    modified = 0;
    // The source gets one event more than the earlier copy, so equal counts would show that the
    // tracks were copied despite the No.
    track(3).appendEvent(noteOn(0));
    commands().copyTrack();
    EXPECT_EQ(prompts.questions.back(), IString(kCopyOverQuestion));
    EXPECT_NE(track(10).numberOfEvents(), track(3).numberOfEvents());
    EXPECT_EQ(modified, 0);
}

// Erase shows the reset track in its row; Erase Data Only keeps the row, the settings and
// the set-up bank and program, and the file keeps them too.
TEST_F(TrackCommandsTest, EraseAndEraseDataOnly) {
    // Two tracks are prepared alike, one for each kind of erase, so the results can be set against
    // each other.
    for (int element : {4, 5}) {
        fill(track(element));
        track(element).setName("Keep");
        track(element).setMute(1);
        track(element).setLoopCount(3);
        track(element).setVolume(60);
        // The mute and loop cells are written by hand so that they hold something Erase has to
        // clear and Erase Data Only has to leave.
        window.grid->setCellText(element, kTrackGridMuteColumn, "  X  ");
        window.grid->setCellText(element, kTrackGridLoopColumn, "3");
    }
    selected = 4;
    commands().emptyTrack();
    EXPECT_EQ(track(4).numberOfEvents(), 0u);
    EXPECT_EQ(cell(4, kTrackGridNameColumn), IString(""));
    EXPECT_EQ(cell(4, kTrackGridProgramColumn), IString("-"));
    EXPECT_EQ(cell(4, kTrackGridBankColumn), IString("-"));
    EXPECT_TRUE(IString::stripBlanks(cell(4, kTrackGridMuteColumn)).isEmpty());
    EXPECT_EQ(cell(4, kTrackGridLoopColumn), IString("0"));
    EXPECT_EQ(cell(4, kTrackGridVolumeColumn), IString("100"));

    // All twelve columns are kept, so a change in any cell of the row would show.
    std::vector<IString> rowBefore;
    for (int column = 1; column <= 12; ++column) rowBefore.push_back(cell(5, column));
    selected = 5;
    commands().eraseDataOnly();
    std::vector<IString> rowAfter;
    for (int column = 1; column <= 12; ++column) rowAfter.push_back(cell(5, column));
    EXPECT_EQ(rowAfter, rowBefore);
    // Bank 2 and program 5 at time 0. The volume event, the note and the program change at 1480
    // are gone.
    const std::vector<std::vector<int>> setUp{{0, 0xB0, 0x00, 0x02}, {0, 0xC0, 0x05}};
    EXPECT_EQ(timedBytes(track(5)), setUp);
    EXPECT_EQ(track(5).isMuted(), 1);
    EXPECT_EQ(track(5).loopCount(), 3);
    EXPECT_EQ(track(5).volume(), 60);
    IString name;
    EXPECT_EQ(writtenAndRead(track(5), name), setUp);
    EXPECT_EQ(name, IString("Keep"));
}

// Re-channel hands its channel on; Cancel changes nothing; type 0 asks first.
TEST_F(TrackCommandsTest, RechannelMovesTheChannelEvents) {
    fill(track(3));
    selected = 3;
    prompts.newChannel = 10;
    commands().rechannelTrack();
    // Track 3 holds channel 1 counted from 0, and the dialog is given it counted from 1, as 2.
    EXPECT_EQ(prompts.currentChannel, 2);
    EXPECT_EQ(track(3).channel(), 9);
    // The second event is the program change. Its status byte carries the channel in the low four
    // bits, so 0xC0 becomes 0xC9 for channel 10.
    EXPECT_EQ(timedBytes(track(3))[1], (std::vector<int>{0, 0xC9, 0x05}));
    EXPECT_EQ(modified, 1);
    // The dialog still hands over 4, but a result of 0 must leave the channel at 9.
    prompts.dialogResult = 0;
    prompts.newChannel = 4;
    commands().rechannelTrack();
    EXPECT_EQ(track(3).channel(), 9);
    selected = -1;
    commands().rechannelTrack();
    EXPECT_EQ(prompts.notices.back(), IString(kSelectTrackToRechannel));
}

// Every command that changes a track's events announces it before and after, naming the
// track it changes (Copy: the destination; Merge: any track, as its dialog chooses).
TEST_F(TrackCommandsTest, ChangesAreAnnouncedAroundThem) {
    using Announced = std::vector<std::pair<std::string, int>>;
    // Pairs a command with the announcements it must make, in order. The run function takes the
    // commands object by reference.
    struct Case {
        const char* name;
        std::function<void(TrackCommands&)> run;
        Announced expected;
    };
    // Copy names track 7 and not the selected 4, because the target 6 is a shown number. Merge
    // passes no track, which is recorded as 0. Add changes no existing track's events and so
    // announces nothing.
    const Case cases[] = {
        {"erase", [](TrackCommands& c) { c.emptyTrack(); }, {{"about", 4}, {"changed", 4}}},
        {"erase data", [](TrackCommands& c) { c.eraseDataOnly(); }, {{"about", 4}, {"changed", 4}}},
        {"re-channel",
         [](TrackCommands& c) { c.rechannelTrack(); },
         {{"about", 4}, {"changed", 4}}},
        {"copy", [](TrackCommands& c) { c.copyTrack(); }, {{"about", 7}, {"changed", 7}}},
        {"merge", [](TrackCommands& c) { c.mergeTracks(); }, {{"about", 0}, {"changed", 0}}},
        {"add", [](TrackCommands& c) { c.addNewTrack(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one sequence, so the track is filled again after an earlier case has
        // erased it.
        fill(track(4));
        selected = 4;
        prompts.copyTarget = 6;  // track 7
        // The announcements add up over the test, so they are cleared for each case.
        prompts.announcements.clear();
        // Needs a name, since a temporary cannot be bound to the non-const reference that run
        // takes.
        TrackCommands made = commands();
        c.run(made);
        EXPECT_EQ(prompts.announcements, c.expected);
    }
}
