#pragma once
// The running status of a stream of MIDI bytes: the last status byte seen and whether the
// current message left it out. Each reader owns one, so two threads never share it.

#include <cstdint>

struct RunningStatus {
    std::uint8_t status = 0;  // 0: none seen yet
    bool used = false;
};
