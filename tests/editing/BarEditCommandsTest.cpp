/*
 * Checks the bar commands from the refusal that can come before a dialog to the count reported
 * after the work. The fixture gives each test three empty tracks in a sequence and an empty scrap
 * list, which cut and copy fill and paste reads. One test asks which track a command would work
 * on, or which notice refuses it. The other runs the commands in turn on one track and one scrap,
 * so the order of its steps matters.
 */
#include "editing/BarEditCommands.hpp"

#include <gtest/gtest.h>

#include "editing/BarEditTexts.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"
#include "tests/sequence/EventBuilders.hpp"

namespace {

class BarEditCommands : public SequenceStateTest {
  protected:
    void SetUp() override {
        SequenceStateTest::SetUp();
        for (int n = 1; n <= 3; ++n) {
            m_tracks.push_back(std::make_unique<IMidiTrack>(n, nullptr, nullptr));
            m_sequence.addAsLast(m_tracks.back().get());
        }
    }
    // Events at absolute ticks into a track.
    static void fill(IMidiTrack& track, std::initializer_list<CEvent> events) {
        int previous = 0;
        // Each event is copied, so the caller's list keeps its absolute ticks and can be used for
        // another fill. A track stores the distance from the event before: ticks 0, 100, 1920 go
        // in as 0, 100, 1820. The ticks must therefore be given in ascending order.
        for (CEvent e : events) {
            const int tick = e.time();
            e.setTime(tick - previous);
            previous = tick;
            track.appendEvent(e);
        }
        track.computeLength();
    }
    // Owns the tracks, while m_sequence lists bare pointers to them; declared first, it is
    // destroyed after the sequence.
    std::vector<std::unique_ptr<IMidiTrack>> m_tracks;
    ISequence<IMidiTrack*> m_sequence;
    ILinkedSequence<CEvent> m_scrap;
};

}  // namespace

// The checks before each dialog: a selection is needed always, type 0 works on track 1.
TEST_F(BarEditCommands, ChecksAndWorkingTrack) {
    // Only track 1 gets events, so row 3 passes in format 0 through track 1 although track 3 is
    // empty.
    fill(*m_tracks[0], {noteOn(0), makeEvent(100, kKindChannel, {0x80, 60, 0})});
    struct CheckCaseStruct {
        BarCommand command;
        int row, format;
        int track;  // 1-based, 0 refused
        const char* notice;
    };
    // Rows count from 1. Row -1 is no selection, and row 9, past the three tracks, is refused with
    // the same notice. The scrap is empty throughout, which is what refuses the paste.
    const std::vector<CheckCaseStruct> cases = {
        {BarCommand::quantize, -1, 1, 0, kSelectTrackToQuantizeText},
        {BarCommand::copy, -1, 0, 0, kSelectTrackFirstText},
        {BarCommand::cut, -1, 1, 0, kSelectTrackFirstText},
        {BarCommand::deleteBars, 2, 1, 0, kTrackEmptyText},
        {BarCommand::copy, 3, 0, 1, nullptr},
        {BarCommand::quantize, 2, 1, 0, kNoEventsToQuantizeText},
        {BarCommand::quantize, 3, 0, 1, nullptr},
        {BarCommand::paste, 2, 1, 0, kBufferEmptyText},
        {BarCommand::cut, 9, 1, 0, kSelectTrackFirstText},
    };
    for (const CheckCaseStruct& c : cases) {
        const BarCommandCheckStruct check =
            checkBarCommand(c.command, m_sequence, c.row, c.format, m_scrap);
        EXPECT_EQ(check.track, c.track ? m_tracks[c.track - 1].get() : nullptr)
            << static_cast<int>(c.command) << " row " << c.row;
        EXPECT_STREQ(check.notice ? check.notice : "", c.notice ? c.notice : "");
    }
    // One event in the scrap is enough for the paste refused above, though track 2 itself is still
    // empty.
    m_scrap.addAsLast(noteOn(0));
    EXPECT_EQ(checkBarCommand(BarCommand::paste, m_sequence, 2, 1, m_scrap).track,
              m_tracks[1].get());
}

// Cut of a whole track reports its count and fills the scrap; Delete reports the same and
// leaves the scrap; Copy replaces it; Paste reads it and reports.
TEST_F(BarEditCommands, CutDeleteCopyPasteAndTheirReports) {
    IMidiTrack& track = *m_tracks[1];
    // Six notes, one to each 1920-tick bar, so bars 1 to 6 hold two events each.
    std::initializer_list<CEvent> twelve = {
        noteOn(0),    makeEvent(100, kKindChannel, {0x80, 60, 0}),
        noteOn(1920), makeEvent(2000, kKindChannel, {0x80, 60, 0}),
        noteOn(3840), makeEvent(3900, kKindChannel, {0x80, 60, 0}),
        noteOn(5760), makeEvent(5800, kKindChannel, {0x80, 60, 0}),
        noteOn(7680), makeEvent(7700, kKindChannel, {0x80, 60, 0}),
        noteOn(9600), makeEvent(9700, kKindChannel, {0x80, 60, 0})};
    fill(track, twelve);
    CutSettingsStruct cut;
    cut.thru = static_cast<unsigned>(track.lastBar());
    EXPECT_EQ(cutReport(false, performCut(track, m_scrap, cut)), "Cut 12 events");
    EXPECT_EQ(m_scrap.numberOfElements(), 12u);
    EXPECT_EQ(track.numberOfEvents(), 0u);

    fill(track, twelve);
    cut.deleteMode = true;
    m_scrap.removeAll();
    // A single event marks the scrap: a count of 1 afterwards shows that Delete neither stored its
    // 12 events there nor emptied it.
    m_scrap.addAsLast(noteOn(5));
    EXPECT_EQ(cutReport(true, performCut(track, m_scrap, cut)), "Delete 12 events");
    EXPECT_EQ(m_scrap.numberOfElements(), 1u);

    fill(track, twelve);
    CopySettingsStruct copy;
    // Bars 2 and 3 cover ticks 1920 to 5759, which hold two notes, so four events.
    copy.from = 2;
    copy.to = 3;
    EXPECT_EQ(copyReport(performCopy(track, m_scrap, copy)), "Copied 4 events");
    EXPECT_EQ(m_scrap.numberOfElements(), 4u);
    // Bar 9 lies past the last note. Copying nothing still clears the scrap, so the four events
    // from before are gone.
    copy.from = 9;
    copy.to = 9;
    EXPECT_EQ(copyReport(performCopy(track, m_scrap, copy)), "Copied 0 events");
    EXPECT_TRUE(m_scrap.isEmpty());

    copy.from = 1;
    copy.to = 1;
    performCopy(track, m_scrap, copy);
    PasteSettingsStruct paste;
    paste.bar = 7;
    paste.repetitions = 2;
    EXPECT_EQ(pasteReport(performPaste(track, m_scrap, paste)), "Pasted 4 events");
    // Paste leaves the scrap's two events in place and can be repeated. Each run adds 2 events
    // times 2 repetitions, and the second adds to the first in the same bar: 12 + 4 + 4 = 20.
    EXPECT_EQ(pasteReport(performPaste(track, m_scrap, paste)), "Pasted 4 events");
    EXPECT_EQ(m_scrap.numberOfElements(), 2u);
    EXPECT_EQ(track.numberOfEvents(), 20u);
}
