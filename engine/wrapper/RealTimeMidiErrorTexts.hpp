#pragma once
// The title and advice lines that the real-time MIDI error window shows for a result code.

#include <vector>

#include "platform/base/IString.hpp"

struct RealTimeMidiErrorText {
    IString title;
    std::vector<IString> lines;  // in the order they are added
};

RealTimeMidiErrorText realTimeMidiErrorText(int code);
