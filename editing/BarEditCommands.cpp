/*
 * Decides whether a bar command may run and turns dialog settings into calls on the track.
 * checkBarCommand yields either a track or a notice, never both. The perform functions translate
 * the settings into the 0 or 1 flags of cutBars, copyBars and pasteBars and return their count,
 * which the report functions put into words.
 */
#include "editing/BarEditCommands.hpp"

#include "editing/BarEditTexts.hpp"
#include "sequence/BarRangeEdits.hpp"
#include "sequence/IMidiTrack.hpp"

BarCommandCheckStruct checkBarCommand(BarCommand command, const ISequence<IMidiTrack*>& sequence,
                                      int selectedRow, int format,
                                      const ILinkedSequence<CEvent>& scrap) {
    if (selectedRow < 0)
        return {nullptr, command == BarCommand::quantize ? kSelectTrackToQuantizeText
                                                         : kSelectTrackFirstText};
    // The row serves directly as a one-based position, so row 0 is refused unless the format is 0,
    // where any selected row means position 1.
    const std::size_t position = format == 0 ? 1 : static_cast<std::size_t>(selectedRow);
    if (position < 1 || position > sequence.numberOfElements())
        return {nullptr, kSelectTrackFirstText};
    IMidiTrack* track = sequence.elementAtPosition(position);
    if (!track) return {nullptr, kSelectTrackFirstText};
    switch (command) {
        case BarCommand::quantize:
            if (track->trackLength() == 0) return {nullptr, kNoEventsToQuantizeText};
            break;
        case BarCommand::paste:
            if (scrap.isEmpty()) return {nullptr, kBufferEmptyText};
            break;
        // Copy, cut and delete need a track with at least one bar. Paste skips this test, so it
        // accepts an empty track.
        default:
            if (track->lastBar() == 0) return {nullptr, kTrackEmptyText};
    }
    return {track, nullptr};
}

int performCut(IMidiTrack& track, ILinkedSequence<CEvent>& scrap, const CutSettingsStruct& s) {
    // Delete mode clears both the tempo flag and the last flag, whatever s.tempo says. A plain cut
    // with tempo set passes 1 for both.
    const int removed =
        cutBars(track, scrap, s.from, s.thru, s.option == CutOption::closeGap ? 1 : 0,
                s.events ? 1 : 0, s.tempo && !s.deleteMode ? 1 : 0,
                s.option == CutOption::useFilter ? 1 : 0, s.deleteMode ? 0 : 1);
    // The playback list is derived from the events, so it is rebuilt after the cut. performCopy
    // leaves the track as it is and skips this.
    track.buildPlaybackList();
    return removed;
}

int performCopy(IMidiTrack& track, ILinkedSequence<CEvent>& scrap, const CopySettingsStruct& s) {
    return copyBars(track, scrap, s.from, s.to, s.events ? 1 : 0, s.tempo ? 1 : 0,
                    s.useFilter ? 1 : 0);
}

int performPaste(IMidiTrack& track, const ILinkedSequence<CEvent>& scrap,
                 const PasteSettingsStruct& s) {
    const int inserted = pasteBars(track, scrap, s.bar, s.repetitions, s.merge ? 1 : 0,
                                   s.events ? 1 : 0, s.tempo ? 1 : 0);
    // Must follow pasteBars, or the list would lack the inserted events.
    track.buildPlaybackList();
    return inserted;
}

std::string cutReport(bool deleteMode, int count) {
    return std::string(deleteMode ? "Delete " : "Cut ") +
           std::to_string(static_cast<unsigned>(count)) + " events";
}

std::string copyReport(int count) {
    return "Copied " + std::to_string(static_cast<unsigned>(count)) + " events";
}

std::string pasteReport(int count) {
    return "Pasted " + std::to_string(static_cast<unsigned>(count)) + " events";
}
