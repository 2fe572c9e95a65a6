#pragma once
// What the small track dialogs share: their frame style, where they open, their fonts.

#include "platform/ui/IFont.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IRectangle.hpp"

// A dialog frame: dialog border, title bar and system menu, no window list entry.
IFrameWindow::Style trackDialogStyle();
// A rectangle of that size whose lower left corner is at x and that far below the top.
IRectangle rectangleBelowTop(int x, int belowTop, const ISize& size);
IFont dialogFont();
IFont dialogButtonFont();
