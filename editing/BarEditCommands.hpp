#pragma once
// The bar commands as plain C++: what the main window checks before it opens a dialog
// (the working track and the notices), and what the Cut, Copy and Paste dialogs do on OK
// with the texts they then show. GUI thread, engine idle.

#include <string>

#include "platform/base/ISequence.hpp"
#include "sequence/CEvent.hpp"

class IMidiTrack;

enum class BarCommand { quantize, copy, cut, deleteBars, paste };

struct BarCommandCheckStruct {
    IMidiTrack* track = nullptr;   // null when refused
    const char* notice = nullptr;  // titled "Kestrune Sequencer"
};

// Type 0 works on the first track whatever row is selected, but still needs a selection.
BarCommandCheckStruct checkBarCommand(BarCommand command, const ISequence<IMidiTrack*>& sequence,
                                      int selectedRow, int format,
                                      const ILinkedSequence<CEvent>& scrap);

enum class CutOption { keepGap, closeGap, useFilter };

struct CutSettingsStruct {
    unsigned from = 1, thru = 1;
    bool events = true, tempo = false;
    CutOption option = CutOption::closeGap;
    bool deleteMode = false;
};
struct CopySettingsStruct {
    unsigned from = 1, to = 1;
    bool events = true, tempo = false, useFilter = false;
};
struct PasteSettingsStruct {
    unsigned repetitions = 1;
    int bar = 1;
    bool merge = true;
    bool events = true, tempo = false;
};

// Each rebuilds the track's playback list where the track changed; the result is the count.
int performCut(IMidiTrack& track, ILinkedSequence<CEvent>& scrap, const CutSettingsStruct& s);
int performCopy(IMidiTrack& track, ILinkedSequence<CEvent>& scrap, const CopySettingsStruct& s);
int performPaste(IMidiTrack& track, const ILinkedSequence<CEvent>& scrap,
                 const PasteSettingsStruct& s);

std::string cutReport(bool deleteMode, int count);  // "Cut 12 events", "Delete 12 events"
std::string copyReport(int count);                  // "Copied 3 events"
std::string pasteReport(int count);                 // "Pasted 3 events"
