/*
 * Gathers the constants that ITrackMixer uses to number, label and limit its controls, with child
 * ids formed by adding an offset to the window's own id.
 */
#pragma once
// The mixer's ids, texts and sizes.

inline constexpr unsigned long kMixerWindowId = 15625;
inline constexpr unsigned long kStripId = 15672;  // the strips and their volume dials
inline constexpr unsigned long kPanDialId = 15628;
inline constexpr unsigned long kStripLabelId = 15673;
inline constexpr unsigned long kStripEchoId = 15681;

// Offsets from the mixer's id.
inline constexpr unsigned long kEchoPanelOffset = 1;
inline constexpr unsigned long kDelaySpinOffset = 2;
inline constexpr unsigned long kDamperSpinOffset = 3;
inline constexpr unsigned long kDecaySpinOffset = 4;
inline constexpr unsigned long kEnableOffset = 5;
// The labels take offsets 6 to 8, so a fourth would still fit before the level row at 10.
inline constexpr unsigned long kEchoLabelOffset = 6;  // three labels
inline constexpr unsigned long kLevelRowOffset = 10;
inline constexpr unsigned long kStripAreaOffset = 11;
inline constexpr unsigned long kViewPortOffset = 12;
inline constexpr unsigned long kStripCanvasOffset = 13;
// A window id offset, unlike kFlyTextOffset, which ITrackMixer passes on as a string table offset.
inline constexpr unsigned long kFlyTextOffsetId = 14;
inline constexpr unsigned long kLevelBarOffset = 100;    // 32 bars
inline constexpr unsigned long kLevelLabelOffset = 200;  // 32 labels

inline constexpr char kMixerTitle[] = "Mixer";
inline constexpr char kDelayLabel[] = "Delay Value (ms)";
inline constexpr char kDamperLabel[] = "High Damper (%) ";
inline constexpr char kDecayLabel[] = "Volume Decay (%)";
inline constexpr char kEnableText[] = "Enable";

inline constexpr int kVolumeMax = 100;
inline constexpr int kPanMax = 127;
// The MIDI centre position in the range 0 to 127.
inline constexpr int kPanStart = 64;
inline constexpr int kPanController = 10;
// The minimums also serve as start values when the mixer has no engine.
inline constexpr int kDelayMin = 1, kDelayMax = 1000;
inline constexpr int kDamperMin = 0, kDamperMax = 100;
inline constexpr int kDecayMin = 1, kDecayMax = 100;
