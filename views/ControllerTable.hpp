#pragma once
// The controllers the Controllers window offers, in list order, with what choosing one does
// to the value field and the help text shown for it.

#include <array>

enum class ControllerValueMode {
    coarse,    // 0-127, set to 63
    fine,      // 0-16383, value kept; sent as a coarse and fine pair
    disabled,  // field disabled, sent as 0
};

struct ControllerRowStruct {
    const char* name;
    int number;
    ControllerValueMode mode;
    const char* help;
};

inline constexpr int kControllerRows = 51;
inline constexpr int kCoarseValueMax = 127;
inline constexpr int kFineValueMax = 16383;
inline constexpr int kCoarseStartValue = 63;

const std::array<ControllerRowStruct, kControllerRows>& controllerRows();
