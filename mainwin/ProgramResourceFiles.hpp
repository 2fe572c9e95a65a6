#pragma once
// Files the program ships (the metronome's click). A relative name is looked up among the
// program's own resources, never in the current directory: beside the executable
// (resources/sounds/), then in the source tree it was built from; a plain name matches
// whatever its case ("metnome.wav" is METNOME.WAV).

#include "platform/base/IString.hpp"

// An absolute name as it stands; a relative one as the path of the resource found, or the
// path beside the executable when there is none (a load then fails with the file's name).
IString programResourceFile(const IString& name);
