#pragma once
// How the main window opens the tempo and meter map windows (its commands 15086 and 15087,
// greyed while playing): built with id 15000 on the desktop, owned by the main window,
// shown modally and deleted when the modal loop ends. GUI thread, engine idle.

#include "platform/base/ISequence.hpp"

class IMidiTrack;
class IWindow;

// 1 after "~Apply", which also sets *modified (when given) to 1; 0 otherwise, with track 1
// and *modified untouched. After the meter map's 1 the caller shows the new current meter.
unsigned long openTempoMap(IWindow* owner, ISequence<IMidiTrack*>* sequence, int* modified);
unsigned long openMeterMap(IWindow* owner, ISequence<IMidiTrack*>* sequence, int* modified);
