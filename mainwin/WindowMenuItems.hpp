#pragma once
// The kept tool windows that put an item into the ~Window menu when first made: each item
// carries the command of the menu item that opens its window.

#include "mainwin/SecondaryWindows.hpp"
#include "resources/MainWindowIds.hpp"

struct WindowMenuItem {
    SecondaryWindowKind kind;
    unsigned long item;
    const char* text;
};

// In the order of the "Autostart" keys.
inline constexpr WindowMenuItem kWindowMenuItems[] = {
    {SecondaryWindowKind::mixer, kMixerItem, "~Mixer"},
    {SecondaryWindowKind::bars, kBarsItem, "~Bars"},
    {SecondaryWindowKind::controllers, kControllersItem, "~Controllers"},
    {SecondaryWindowKind::sysEx, kSysExItem, "System E~xclusive"},
};
