#pragma once
// The values the tempo and meter map windows and their dialogs share.

inline constexpr int kMapWindowId = 15000;
inline constexpr int kTempoMapCommand = 15086;
inline constexpr int kMeterMapCommand = 15087;

// What the change dialogs hand back.
inline constexpr int kLowestBar = 1;
inline constexpr int kHighestBar = 9999;
inline constexpr int kLowestTempo = 8;
inline constexpr int kHighestTempo = 500;
inline constexpr int kLowestNumerator = 1;
inline constexpr int kHighestNumerator = 24;
inline constexpr int kDialogDenominators[] = {1, 2, 4, 8, 16};

// A row the user adds, and the row of a track 1 without such events.
inline constexpr int kDefaultRowBar = 1;
inline constexpr int kDefaultRowTempo = 120;
inline constexpr int kDefaultRowNumerator = 4;
inline constexpr int kDefaultRowDenominator = 4;

// A time signature the meter map writes for an edited row: clocks per click, 32nds per quarter.
inline constexpr unsigned char kClocksPerClick = 24;
inline constexpr unsigned char kThirtySecondsPerQuarter = 8;
inline constexpr float kMicrosecondsPerMinute = 60000000.0f;
