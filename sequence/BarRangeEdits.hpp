#pragma once
// Cut, delete, copy and paste of whole bars of one track, through the scrap buffer (the
// clip), whose events hold times relative to the clip's start. Each works on the track in
// absolute form and returns it in delta form with its length recomputed; the callers
// rebuild the playback list.
//
// Notes stay whole: a note cut or copied takes its note off along (clipped to the end of
// the range), a note off whose note on was not taken stays where it is, and at equal
// times a note off stands before the note ons only when it ends an earlier note.

#include "platform/base/ISequence.hpp"
#include "sequence/CEvent.hpp"
#include "sequence/Mtrack.hpp"

// The number of events copied (tempo copies of the conductor not counted).
int copyBars(ITrack& track, ILinkedSequence<CEvent>& clip, unsigned fromBar, unsigned toBar,
             int events, int tempo, int useFilter);
// The number of events removed. Cut passes toClip 1, Delete 0 (the clip stays as it was).
int cutBars(ITrack& track, ILinkedSequence<CEvent>& clip, unsigned fromBar, unsigned toBar,
            int closeGap, int events, int tempo, int useFilter, int toClip);
// The number of events inserted over all repetitions. merge 0 opens a gap for each, at the
// start of its bar. events 0 pastes none but tempo events, tempo 0 no tempo events.
int pasteBars(ITrack& track, const ILinkedSequence<CEvent>& clip, int bar, unsigned repetitions,
              int merge, int events, int tempo);
