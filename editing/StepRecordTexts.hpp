/*
 * Holds the constants from which the step-record window and its Go To dialog are laid out. Control
 * ids are a window id plus an offset, with the button groups taking a run of offsets in the order
 * of the step kinds, so labels, offsets and kinds have to change together. Some sizes come in
 * pairs, for a wide and a narrow screen.
 */
#pragma once
// The texts, ids and sizes of the step-record window and its Go To dialog.

#include "platform/ui/ISize.hpp"

inline constexpr unsigned long kStepRecordId = 15900;
inline constexpr unsigned long kGoToId = 15000;
inline constexpr const char* kStepRecordTitle = "Step Record";
inline constexpr const char* kGoToTitle = "Go To";

// Step-record controls, as offsets from the window's id.
inline constexpr unsigned long kStepGroupOffset = 1, kStepButtonsOffset = 2;            // 2-11
// Ten step buttons take offsets 2 to 11 and eleven duration buttons 13 to 23, so a button's offset
// is the first one plus its kind: the eighth note, kind 4, has step offset 6 and duration offset
// 17. A further kind would run into the offset that follows.
inline constexpr unsigned long kDurationGroupOffset = 12, kDurationButtonsOffset = 13;  // 13-23
inline constexpr unsigned long kGoToButtonOffset = 24, kBackUpOffset = 25, kAdvanceOffset = 26;
inline constexpr unsigned long kAutoAdvanceOffset = 27, kPositionOffset = 28;
inline constexpr unsigned long kStepOkOffset = 29, kStepCancelOffset = 30;
inline constexpr unsigned long kMoveCanvasOffset = 31, kCloseCanvasOffset = 32;

inline constexpr const char* kStepSizeText = "Step Size";
// The index is the step kind, so the order must stay that of StepRecordState.
inline constexpr const char* kStepSizeLabels[] = {"~Whole",         "~Half",
                                                  "~Quarter",       "~4: Quarter Triplet",
                                                  "~Eighth",        "~8: Eighth Triplet",
                                                  "~Sixteenth",     "~6: Sixteenth Triplet",
                                                  "~Thirty-second", "~3: Thirty-second Triplet"};
// One more than the step labels: index 10 is kDurationStepMinusOne.
inline constexpr const char* kDurationLabels[] = {
    "Whole",          "Half",      "Quarter",           "Quarter Triplet", "Eighth",
    "Eighth Triplet", "Sixteenth", "Sixteenth Triplet", "Thirty second",   "Thirty-second Triplet",
    "Step ~Size - 1"};
inline constexpr const char* kGoToText = "~Go to";
inline constexpr const char* kBackUpText = "<< ~Back up";
inline constexpr const char* kAdvanceText = "~Advance >>";
inline constexpr const char* kAutoAdvanceText = "Auto Advance";
// What displayText gives at bar 1, beat 1, tick 0; the two must keep the same form.
inline constexpr const char* kStartPositionText = "001:01:0000";
inline constexpr unsigned long kPositionLimit = 20;

// The radio groups' pad and margin and the position field's height: wide, then compact
// (a screen of 800 pixels or less).
inline constexpr ISize kStepGroupPad{8, 4}, kStepGroupMargin{6, 2};
inline constexpr ISize kCompactStepGroupPad{8, 6}, kCompactStepGroupMargin{6, 4};
inline constexpr int kPositionHeight = 20, kCompactPositionHeight = 19;
inline constexpr int kPositionWidth = 110;
inline constexpr int kStepRecordLeft = 120, kStepRecordBelowTop = 520;
inline constexpr ISize kStepRecordSize{470, 400}, kCompactStepRecordSize{470, 470};

// Go To.
inline constexpr unsigned long kGoToBarTextOffset = 1, kGoToBarOffset = 2;
inline constexpr unsigned long kGoToBeatTextOffset = 3, kGoToBeatOffset = 4;
inline constexpr unsigned long kGoToOkOffset = 5, kGoToCancelOffset = 6;
inline constexpr const char* kGoToBarText = "Bar";
inline constexpr const char* kGoToBeatText = "Beat";
inline constexpr long kGoToHighestBar = 999;
// Bar 999 fills three digits, so a higher limit needs more digits here too.
inline constexpr unsigned long kGoToBarDigits = 3, kGoToBeatDigits = 2;
inline constexpr int kGoToLeft = 200, kGoToBelowTop = 300;
inline constexpr ISize kGoToSize{220, 130};
