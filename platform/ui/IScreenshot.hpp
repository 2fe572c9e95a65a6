#pragma once
// With KESTRUNE_SCREENSHOT_DIR set, GUI tests and tools/screenshot save a PNG of each
// window they build there, as <name>.png.

#include "platform/base/IString.hpp"
#include "platform/ui/IColor.hpp"
#include "platform/ui/IPoint.hpp"

class IWindow;

// Answers true when a picture was asked for and saved.
bool saveScreenshotIfRequested(const IWindow& window, const IString& name);

// The colour of one pixel of the window's picture (window coordinates, origin bottom left),
// for tests that check what a window draws; black outside the window.
IColor windowPixel(const IWindow& window, const IPoint& at);
