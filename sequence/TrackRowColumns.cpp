/*
 * Turns a track's stored channel and program into the text of its grid cells.
 */
#include "sequence/TrackRowColumns.hpp"

#include "sequence/SequenceGlobals.hpp"

IString trackGridChannelText(int channel) {
    return IString::format(channel + 1 < 10 ? "  %d" : " %d", channel + 1);
}

// The none case is tested before numbering is added; otherwise -1 would show as 0 in 1-based
// numbering.
IString programGridText(int program) {
    return program < 0 ? IString(kTrackGridNone) : IString(program + programNumbering);
}
