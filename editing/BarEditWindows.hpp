#pragma once
// How the main window runs the bar commands and opens their windows: Edit > Quantize
// (15048), Copy (15049), Paste (15050), Delete (15060), Cut (15070), View > Scrap Buffer
// (15053), Options > Data Filter (15074), and the tool bar's Cut, Copy and Paste. Each
// checks the selection first and shows its notice, titled "Kestrune Sequencer", or builds
// its modal window on the desktop, owned by the main window, and deletes it after. GUI
// thread, engine idle (the main window greys these commands while playing).

#include "platform/base/ISequence.hpp"
#include "sequence/CEvent.hpp"

class IMidiTrack;
class IWindow;

struct BarCommandContextStruct {
    IWindow* owner = nullptr;  // the main window
    ISequence<IMidiTrack*>* sequence = nullptr;
    int selectedRow = -1;
    int format = 1;  // the sequence header's file format
    ILinkedSequence<CEvent>* scrapBuffer = nullptr;
    int* modified = nullptr;  // set to 1 after a change
    int screenWidth = 0;
};

// Each returns the window's result, 0 when a notice answered instead.
unsigned long quantizeTrack(const BarCommandContextStruct& context);
unsigned long copyBarsCommand(const BarCommandContextStruct& context);
unsigned long pasteCommand(const BarCommandContextStruct& context);
// deleteFlag 0 Cut, 1 Delete.
unsigned long cutBarsCommand(const BarCommandContextStruct& context, int deleteFlag);
// "Scrap buffer is empty" instead of an empty viewer.
unsigned long showScrapBuffer(IWindow* owner, ILinkedSequence<CEvent>* scrapBuffer,
                              int screenWidth);
unsigned long openDataFilter(IWindow* owner, int screenWidth);
