#pragma once
// With KESTRUNE_SCREENSHOT_DIR set, GUI tests and tools/screenshot save a PNG of each
// window they build there, as <name>.png.

#include "platform/base/IString.hpp"

class IWindow;

// Answers true when a picture was asked for and saved.
bool saveScreenshotIfRequested(const IWindow& window, const IString& name);
