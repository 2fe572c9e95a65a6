/*
 * Copies the events of two tracks into an empty third at their absolute times. All checks come
 * before the first change, so a refused merge leaves every track as it was.
 */
#include "editing/MergeTracksModel.hpp"

#include "sequence/IMidiTrack.hpp"

namespace mergetracks {

namespace {

IMidiTrack* trackNumbered(ISequence<IMidiTrack*>& sequence, int number) {
    // Number 1 is element 2, so five elements allow the numbers 1 to 4; others give null.
    const std::size_t element = std::size_t(number) + 1;
    return number >= 1 && element <= sequence.numberOfElements()
               ? sequence.elementAtPosition(element)
               : nullptr;
}

// Walks the source backwards inserting before equal times, so the source's events keep
// their order at one tick and stand before what the target held there.
void insertBefore(IMidiTrack& target, IMidiTrack& source) {
    source.toAbsoluteTimes();
    auto& events = source.events();
    for (std::size_t i = events.numberOfElements(); i >= 1; --i) {
        // A copy is inserted, so the source keeps its own event.
        CEvent copy = events.elementAtPosition(i);
        target.insertEventAt(copy, copy.time());
    }
    source.toDeltaTimes();
}

}  // namespace

int highestTrackNumber(const ISequence<IMidiTrack*>& sequence) {
    return int(sequence.numberOfElements()) - 1;
}

int mergeProcedure(ISequence<IMidiTrack*>& sequence, int a, int b, int target, IString& refusal) {
    refusal = IString();
    if (a == b) {
        refusal = kSameSources;
        return 0;
    }
    if (target == a || target == b) {
        refusal = kTargetIsSource;
        return 0;
    }
    IMidiTrack* first = trackNumbered(sequence, a);
    IMidiTrack* second = trackNumbered(sequence, b);
    IMidiTrack* merged = trackNumbered(sequence, target);
    // A number out of range returns 0 with the refusal text left empty.
    if (!first || !second || !merged) return 0;
    if (merged->numberOfEvents() > 0) {
        refusal = kTargetNotEmpty;
        return 0;
    }
    // The target must hold absolute times too, since insertEventAt is given them.
    merged->toAbsoluteTimes();
    insertBefore(*merged, *first);
    // Going second puts B's events before A's at an equal tick.
    insertBefore(*merged, *second);
    merged->toDeltaTimes();
    merged->computeLength();
    merged->rewind();
    merged->buildPlaybackList();
    return 1;
}

}  // namespace mergetracks
