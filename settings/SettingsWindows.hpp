#pragma once
// How the main window opens the settings notebook (command 15078) and the port mapper
// (command 15080): built on the desktop, owned by the main window, shown modally and
// deleted when the modal loop ends. GUI thread.

class IMidiTimerServices;
class IRealTimeMidi;
class IWindow;
struct GridColorSettings;

// 1 after Apply (the caller then runs IKestruneSequencer::applySettings), 0 otherwise.
// `transport` is null while MIDI is off.
unsigned long openSettingsNotebook(IWindow* owner, IRealTimeMidi* wrapper,
                                   IMidiTimerServices* transport, GridColorSettings* colors);
// 1 after Ok; the main window does not use it.
unsigned long openPortMapper(IWindow* owner, IRealTimeMidi* wrapper, int screenWidth);
