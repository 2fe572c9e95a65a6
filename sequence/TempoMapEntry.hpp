#pragma once
// One tempo event of the conductor track and the bar it lies in.

#include "sequence/CEvent.hpp"

struct TempoMapEntry {
    CEvent event;  // meta type 0x51
    int bar = 1;
};
