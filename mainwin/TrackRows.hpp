#pragma once
// The one rule between the track grid's rows and the sequence's elements. Row 1 is the
// header. In a type-0 sequence the single track, element 1, stands in row 2; in type 1
// row r shows element r (element 1, the conductor track, has no row). Plain C++.

// The element a row shows; -1 for the header, a row past the tracks, or any row but 2 of
// a type-0 sequence.
int trackElementForRow(int row, int format, int trackCount);
