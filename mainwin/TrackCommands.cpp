/*
 * Carries out the commands on whole tracks, keeping the track list, the grid rows, the track
 * counter and the selected and record rows in step. A command first checks the file type or
 * selection where it needs to, then asks the user, and only then changes anything. Changes to a
 * track's events are bracketed by trackAboutToChange and trackChanged, and the playback list is
 * rebuilt before the second call. The counters and rows belong to the main window and are reached
 * through pointers, so every change is seen there at once.
 */
#include "mainwin/TrackCommands.hpp"

#include "mainwin/ICellGrid.hpp"
#include "mainwin/TrackCommandTexts.hpp"
#include "mainwin/TrackGrid.hpp"
#include "mainwin/TrackSequence.hpp"
#include "platform/ui/IColor.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

constexpr std::uint8_t kAlignRight = 2;
constexpr int kRightAlignedColumns[] = {4, 5, 6, 7, 9, 11};

// The low half of the status byte is the channel, so masking it matches a message on any channel:
// 0x95 gives 0x90, a note on. The kind is tested first because other kinds have no such status
// byte.
bool isChannel(const CEvent& event, std::uint8_t nibble) {
    return event.kind() == kKindChannel && (event.byteAt(1) & 0xF0u) == nibble;
}

// The length is checked before the controller number is read, so a short event is simply no match.
bool isBankSelect(const CEvent& event) {
    return isChannel(event, kControlChange) && event.numberOfBytes() >= 3 &&
           event.byteAt(2) == kBankSelectController;
}

}  // namespace

// Times must be absolute for the search, since a delta of 0 would say nothing about the position
// in the track.
void eraseTrackData(IMidiTrack& track) {
    track.toAbsoluteTimes();
    const CEvent* bank = nullptr;
    const CEvent* program = nullptr;
    bool noteSeen = false;
    for (const CEvent& event : track.events()) {
        // After the first note only events at tick 0 still count. With the first note at 960, a
        // program change at 480 is kept; with a note at 0, one at 0 behind it is kept but one at
        // 480 is not.
        if (noteSeen && event.time() != 0) break;
        if (isChannel(event, kNoteOn)) noteSeen = true;
        if (!bank && isBankSelect(event)) bank = &event;
        if (!program && isChannel(event, kProgramChange)) program = &event;
    }
    ITrack::EventList kept;
    // Bank goes before program whatever their order was, because a bank select takes effect with
    // the program change that follows. The pointers lead into the track's own list, so the copies
    // must be made before clear().
    for (const CEvent* event : {bank, program})
        if (event) {
            kept.addAsLast(*event);
            kept.lastElement().setTime(0);
        }
    track.clear();
    for (const CEvent& event : kept) track.appendEvent(event);
    track.toDeltaTimes();
    track.computeLength();
    track.rewind();
    track.buildPlaybackList();
}

void copyTrackContents(const IMidiTrack& source, IMidiTrack& destination) {
    // Copying a track onto itself would clear the source before it is read.
    if (&source == &destination) return;
    destination.clear();
    for (const CEvent& event : source.events()) destination.appendEvent(event);
    destination.setEndOfTrackTime(source.endOfTrackTime());
    destination.computeLength();
    destination.assignChannel(source.channel());
    destination.setPort(source.port());
    destination.setLoopCount(source.loopCount());
    // Setting the name when only the destination has one removes the old name; when neither has
    // one, nothing is set.
    if (source.hasName() || destination.hasName()) destination.setName(source.name());
    destination.rewind();
    destination.buildPlaybackList();
}

TrackCommands::TrackCommands(const TrackCommandsState& state, TrackCommandPrompts& prompts)
    : m_state(state), m_prompts(prompts) {}

bool TrackCommands::isType0() const {
    return sequenceHeader.format == 0;
}

IMidiTrack* TrackCommands::trackOfRow(int row) const {
    auto& tracks = m_state.tracks->tracks();
    const std::size_t count = tracks.numberOfElements();
    // Positions count from 1, so 0 means no track. In a type-0 sequence only row 2 leads to a
    // track; otherwise rows below 2, the -1 of "no selection" included, lead to none.
    const std::size_t element = isType0() ? (row == 2 ? 1 : 0) : std::size_t(row < 2 ? 0 : row);
    return element >= 1 && element <= count ? tracks.elementAtPosition(element) : nullptr;
}

// True guarantees that trackOfRow gives a track for the selected row, which the callers use
// without testing it again.
bool TrackCommands::needSelection(const char* text) {
    if (*m_state.selectedRow != -1 && trackOfRow(*m_state.selectedRow)) return true;
    if (*m_state.selectedRow == -1) m_prompts.notice(text, kTrackCommandTitle);
    return false;
}

// Clears the mark in the track, the grid, the shared row and the transport together. It finds the
// track through the row, so it must run before that row is removed.
void TrackCommands::clearRecordMark() {
    const int row = *m_state.recordRow;
    if (row == -1) return;
    if (IMidiTrack* track = trackOfRow(row)) track->setRecordTrack(0);
    if (row <= m_state.grid->rowCount()) {
        m_state.grid->setCellForeground(row, kTrackGridRecordColumn, IColor::black);
        m_state.grid->setCellText(row, kTrackGridRecordColumn, kRecordMarkBlank);
    }
    *m_state.recordRow = -1;
    m_prompts.setRecordTrack(-1);
}

void TrackCommands::layOutNewRow(int row) {
    ICellGrid& grid = *m_state.grid;
    if (m_state.colors) applyTrackGridColors(grid, row, *m_state.colors);
    for (int column : kRightAlignedColumns) grid.setCellAlignment(row, column, kAlignRight);
    grid.cellAt(row, kTrackGridSpacerColumn)->setSelectable(0);
    // The number shown is one less than the row, as the conductor is not counted: row 5 shows 4.
    grid.setCellText(row, kTrackGridNumberColumn, IString(row - 1));
    grid.setCellText(row, kTrackGridChannelColumn, "1");
    grid.setCellText(row, kTrackGridProgramColumn, kTrackGridNone);
    grid.setCellText(row, kTrackGridBankColumn, kTrackGridNone);
    grid.setCellText(row, kTrackGridTransposeColumn, "0");
    grid.setCellText(row, kTrackGridLoopColumn, "0");
    grid.setCellText(row, kTrackGridPortColumn, kTrackGridNone);
    grid.setCellText(row, kTrackGridVolumeColumn, "100");
    grid.layout();
}

void TrackCommands::addNewTrack() {
    if (isType0()) {
        m_prompts.notice(kCannotAddType0, kTrackCommandTitle);
        return;
    }
    // The raised counter serves as track number and as grid row. Rows are added only until that
    // row exists, so spare rows are used first.
    const int number = ++*m_state.trackCounter;
    m_state.tracks->addAsLast(std::make_unique<IMidiTrack>(number, m_state.grid, m_state.wrapper));
    while (m_state.grid->rowCount() < number) m_state.grid->addRow();
    layOutNewRow(number);
    *m_state.modified = 1;
    m_prompts.tracksChanged();
}

void TrackCommands::renumberFrom(int row) {
    ICellGrid& grid = *m_state.grid;
    for (int r = row; r <= grid.rowCount(); ++r)
        grid.setCellText(r, kTrackGridNumberColumn, IString(r - 1));
}

void TrackCommands::deleteTrack() {
    if (isType0()) {
        m_prompts.notice(kCannotDeleteType0, kTrackCommandTitle);
        return;
    }
    if (!needSelection(kSelectTrackToDelete)) return;
    m_prompts.beep();
    if (m_prompts.ask(kDeleteQuestion, kTrackDeleteTitle)) {
        const int row = *m_state.selectedRow;
        *m_state.modified = 1;
        // The record mark and the windows that hold the track let go while row and track still
        // exist; only then are they removed.
        if (row == *m_state.recordRow) clearRecordMark();
        m_prompts.trackDeleted(trackOfRow(row));
        m_state.grid->removeRow(row);
        m_state.tracks->removeAt(std::size_t(row));
        --*m_state.trackCounter;
        auto& tracks = m_state.tracks->tracks();
        // Positions behind the gap have dropped by one: after deleting track 3 of 5, the old
        // tracks 4 and 5 become 3 and 4.
        for (std::size_t i = std::size_t(row); i <= tracks.numberOfElements(); ++i)
            tracks.elementAtPosition(i)->setTrackNumber(int(i));
        // The marked track moved up a row with the rest.
        if (*m_state.recordRow > row) {
            // With the mark on row 5 and row 3 deleted, it moves to 4. A mark on the deleted row
            // is already -1 and fails the test.
            --*m_state.recordRow;
            m_prompts.setRecordTrack(*m_state.recordRow);
        }
        *m_state.selectedRow = -1;
        renumberFrom(row);
        m_state.grid->layout();
    }
    m_prompts.tracksChanged();
}

void TrackCommands::copyTrack() {
    if (isType0()) {
        m_prompts.notice(kCannotCopyType0, kTrackCommandTitle);
        return;
    }
    if (!needSelection(kSelectTrackToCopy)) return;
    int target = 0;
    // The dialog works with the numbers shown, one below the row. With a counter of 5 it offers up
    // to 4, and answer 4 means row 5.
    if (m_prompts.chooseCopyTarget(*m_state.trackCounter - 1, target) != 1) return;
    IMidiTrack* source = trackOfRow(*m_state.selectedRow);
    IMidiTrack* destination = trackOfRow(target + 1);
    if (!destination || destination == source) return;
    if (destination->numberOfEvents() > 0 && !m_prompts.ask(kCopyOverQuestion, kTrackCommandTitle))
        return;
    m_prompts.busy(true);
    m_prompts.trackAboutToChange(destination);
    copyTrackContents(*source, *destination);
    ICellGrid& grid = *m_state.grid;
    for (int column : {3, 4, 5, 6, 7, 9, 10})
        grid.setCellText(target + 1, column, grid.cellText(*m_state.selectedRow, column));
    *m_state.modified = 1;
    m_prompts.trackChanged(destination);
    m_prompts.busy(false);
    m_prompts.tracksChanged();
}

void TrackCommands::mergeTracks() {
    if (isType0()) {
        m_prompts.notice(kCannotMergeType0, kTrackCommandTitle);
        return;
    }
    // The dialog chooses which tracks it merges.
    m_prompts.trackAboutToChange(nullptr);
    // The two notices enclose the dialog and are paired even when it is cancelled.
    const int result = m_prompts.mergeTracks();
    m_prompts.trackChanged(nullptr);
    if (result != 1) return;
    *m_state.modified = 1;
    m_prompts.tracksChanged();
}

void TrackCommands::emptyTrack() {
    if (!needSelection(kSelectTrackToEmpty)) return;
    if (!m_prompts.ask(kEraseQuestion, kTrackCommandTitle)) return;
    const int row = *m_state.selectedRow;
    IMidiTrack* track = trackOfRow(row);
    if (row == *m_state.recordRow) clearRecordMark();
    m_prompts.trackAboutToChange(track);
    track->reset();
    track->buildPlaybackList();
    m_prompts.trackChanged(track);
    ICellGrid& grid = *m_state.grid;
    grid.setCellText(row, kTrackGridRecordColumn, kRecordMarkBlank);
    grid.setCellText(row, kTrackGridNameColumn, "");
    grid.setCellText(row, kTrackGridProgramColumn, kTrackGridNone);
    grid.setCellText(row, kTrackGridBankColumn, kTrackGridNone);
    grid.setCellText(row, kTrackGridMuteColumn, "");
    grid.setCellText(row, kTrackGridLoopColumn, "0");
    grid.setCellText(row, kTrackGridVolumeColumn, "100");
    *m_state.modified = 1;
    m_prompts.tracksChanged();
}

// Unlike emptyTrack, this leaves the row's cells alone, since the track's settings and its first
// bank and program survive.
void TrackCommands::eraseDataOnly() {
    if (!needSelection(kSelectTrackToErase)) return;
    if (!m_prompts.ask(kEraseDataQuestion, kTrackCommandTitle)) return;
    IMidiTrack* track = trackOfRow(*m_state.selectedRow);
    m_prompts.busy(true);
    m_prompts.trackAboutToChange(track);
    eraseTrackData(*track);
    m_prompts.trackChanged(track);
    *m_state.modified = 1;
    m_prompts.busy(false);
    m_prompts.tracksChanged();
}

void TrackCommands::rechannelTrack() {
    IMidiTrack* track = nullptr;
    if (*m_state.selectedRow == -1) {
        m_prompts.notice(kSelectTrackToRechannel, kTrackCommandTitle);
        return;
    }
    // A type-0 file has all channels in track 1, so that track is taken whichever row is selected.
    if (isType0()) {
        if (!m_prompts.ask(kRechannelType0Question, kRechannelTitle)) return;
        auto& tracks = m_state.tracks->tracks();
        if (tracks.numberOfElements() >= 1) track = tracks.elementAtPosition(1);
    } else {
        if (!needSelection(kSelectTrackToRechannel)) return;
        track = trackOfRow(*m_state.selectedRow);
    }
    if (!track) return;
    int channel = 0;
    // Tracks store channels as 0-15 and the dialog uses 1-16: 9 is offered as 10, and an answer of
    // 10 is stored as 9. A track without a valid channel offers 1.
    const int current = track->channel() >= 0 && track->channel() <= 15 ? track->channel() + 1 : 1;
    if (m_prompts.chooseChannel(current, channel) != 1) return;
    if (channel < 1 || channel > 16) return;
    m_prompts.busy(true);
    m_prompts.trackAboutToChange(track);
    track->setChannel(channel - 1);
    track->buildPlaybackList();
    m_prompts.trackChanged(track);
    *m_state.modified = 1;
    m_prompts.busy(false);
}
