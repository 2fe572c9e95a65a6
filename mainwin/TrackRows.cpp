/*
 * Maps a grid row to a sequence element, with one range check for both formats: in format 1 with
 * 33 tracks, row 33 gives 33 and row 34 gives -1.
 */
#include "mainwin/TrackRows.hpp"

int trackElementForRow(int row, int format, int trackCount) {
    if (row <= 1) return -1;
    const int element = format == 0 ? (row == 2 ? 1 : -1) : row;
    if (element < 1 || element > trackCount) return -1;
    return element;
}
