#pragma once
// The merge of two tracks into a third, empty one, by the numbers the track grid shows
// (number n is sequence element n + 1). Plain C++; GUI thread, transport idle.

#include "platform/base/ISequence.hpp"
#include "platform/base/IString.hpp"

class IMidiTrack;

namespace mergetracks {

inline constexpr char kSameSources[] = "Merge tracks must be different";
inline constexpr char kTargetIsSource[] = "Merged track cannot be same number as other tracks";
inline constexpr char kTargetNotEmpty[] = "Merged track is not empty";

// The numbers' range: 1 to the number of tracks - 1.
int highestTrackNumber(const ISequence<IMidiTrack*>& sequence);

// 1 when merged; 0 with the refusal's text, nothing changed. At one tick every source
// keeps its order, and B's events stand before A's.
int mergeProcedure(ISequence<IMidiTrack*>& sequence, int a, int b, int target, IString& refusal);

}  // namespace mergetracks
