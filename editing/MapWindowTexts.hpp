/*
 * Fixes the wording and geometry of the map windows and change dialogs at compile time, leaving
 * only two things for run time. One is the control id, made by adding an offset to the window's
 * own id: with window id 15000, Apply becomes 15003. The other is the frame's position, which
 * framePlacedBelowTop works out from a left and below-top pair, a size and the current screen
 * height.
 */
#pragma once
// Texts, offsets and sizes of the tempo and meter map windows and their change dialogs.
// Control ids are the window id plus the offsets below.

#include "editing/DialogTexts.hpp"
#include "platform/ui/IRectangle.hpp"
#include "platform/ui/ISize.hpp"

// The map windows (both alike).
inline constexpr const char* kTempoMapTitle = "Tempo Map";
inline constexpr const char* kMeterMapTitle = "Meter Map";
inline constexpr const char* kBarHeading = "Bar";
inline constexpr const char* kTempoHeading = "Tempo ";  // with its trailing blank
inline constexpr const char* kMeterHeading = "Meter";
// The tilde marks the letter after it as the button's keyboard mnemonic and is not shown.
inline constexpr const char* kApplyText = "~Apply";
inline constexpr const char* kAddText = "Add";
inline constexpr const char* kEditText = "Edit";
inline constexpr const char* kDeleteText = "Delete";
inline constexpr int kBarColumnWidth = 72;
// Both columns together take 147 of the container's 160 pixels of width.
inline constexpr int kValueColumnWidth = 75;
inline constexpr ISize kMapContainerSize{160, 205};
// As wide as the container, so the button row lines up beneath it.
inline constexpr ISize kMapButtonCanvasSize{160, 40};
inline constexpr ISize kMapWindowSize{285, 343};
inline constexpr int kMapWindowLeft = 149;
// Measured to the frame's lower edge, so it includes the height: 383 - 343 puts the upper edge 40
// pixels below the top of the screen.
inline constexpr int kMapWindowBelowTop = 383;

// Values must differ within one window, but they need not be consecutive; 4 is left out here.
enum MapWindowOffset : unsigned long {
    kMapContainerOffset = 1,
    kMapButtonCanvasOffset = 2,
    kMapApplyOffset = 3,
    kMapCancelOffset = 5,
    kMapAddOffset = 6,
    kMapEditOffset = 7,
    kMapDeleteOffset = 8,
};

// Both change dialogs.

// "Tempo Edit".
inline constexpr const char* kTempoChangeTitle = "Tempo Edit";
inline constexpr const char* kTempoChangeBarText = "Bar";
inline constexpr const char* kTempoChangeTempoText = "Tempo";
inline constexpr ISize kTempoChangeSize{226, 204};
inline constexpr int kTempoChangeLeft = 188;
// With a height of 204 the upper edge lies 66 pixels below the top of the screen.
inline constexpr int kTempoChangeBelowTop = 270;
inline constexpr ISize kTempoBarTextSize{50, 21};
inline constexpr ISize kTempoBarSpinSize{40, 18};
inline constexpr ISize kTempoTempoTextSize{56, 17};
inline constexpr ISize kTempoTempoSpinSize{52, 20};
inline constexpr ISize kTempoButtonCanvasSize{218, 46};
inline constexpr ISize kTempoButtonSize{79, 28};
// Four digits hold the highest bar, 9999, and three hold the highest tempo, 500. Raising those
// limits past a power of ten means widening these too.
inline constexpr unsigned long kBarDigits = 4;
inline constexpr unsigned long kTempoDigits = 3;

// Offsets start again at 1, so ids are unique inside one window only.
enum TempoChangeOffset : unsigned long {
    kTempoButtonCanvasOffset = 1,
    kTempoOkOffset = 2,
    kTempoCancelOffset = 3,
    kTempoBarTextOffset = 5,
    kTempoBarSpinOffset = 6,
    kTempoTempoTextOffset = 7,
    kTempoTempoSpinOffset = 8,
};

// "Meter Change".
inline constexpr const char* kMeterChangeTitle = "Meter Change";
inline constexpr const char* kMeterChangeBarText = "Bar";
inline constexpr const char* kNumeratorText = "Numerator";
inline constexpr const char* kDenominatorText = "Denominator";
inline constexpr ISize kMeterChangeSize{290, 190};
inline constexpr int kMeterChangeLeft = 162;
inline constexpr int kMeterChangeBelowTop = 247;
inline constexpr ISize kMeterBarSpinSize{61, 21};
inline constexpr ISize kMeterButtonCanvasSize{194, 47};
inline constexpr ISize kMeterButtonSize{83, 29};
// Two places are enough for the highest numerator, 24, and for the longest denominator, 16.
inline constexpr unsigned long kNumeratorDigits = 2;
inline constexpr unsigned long kDenominatorCharacters = 2;

enum MeterChangeOffset : unsigned long {
    kMeterButtonCanvasOffset = 1,
    kMeterOkOffset = 2,
    kMeterCancelOffset = 3,
    kMeterBarTextOffset = 4,
    kMeterBarSpinOffset = 5,
    kMeterNumeratorTextOffset = 6,
    kMeterNumeratorSpinOffset = 7,
    kMeterDenominatorTextOffset = 8,
    kMeterDenominatorSpinOffset = 9,
};

// A frame whose lower left corner lies at left, belowTop pixels below the desktop's top.
IRectangle framePlacedBelowTop(int left, int belowTop, const ISize& size);
