// Reading and writing the chunk of a track.

#include <istream>
#include <ostream>

#include "sequence/Mtrack.hpp"

// The chunk coder comes next; until then a track can be neither read nor written.
int ITrack::read(std::istream&) {
    return -1;
}

int ITrack::write(std::ostream&) {
    return -1;
}
