#pragma once
// The texts and sizes of the audio track window.

#include "platform/ui/ISize.hpp"

inline constexpr char kAudioTrackTitle[] = "Audio Track";
inline constexpr char kAudioWaveDialogTitle[] = "Open a wave file";
inline constexpr char kAudioWaveDialogPattern[] = "*.wav";
inline constexpr char kAudioLoadError[] = "Error loading wave file";

inline constexpr int kAudioFrameLeft = 75, kAudioFrameBelowTop = 411;
inline const ISize kAudioFrameSize(740, 345);
inline constexpr int kAudioWideFrameLeft = 15, kAudioWideFrameBelowTop = 516;
inline const ISize kAudioWideFrameSize(840, 460);
inline constexpr int kAudioWideScreen = 800;
// Icons are shown 40 x 20; the bitmap stands at their left, the text after it.
inline constexpr int kAudioIconWidth = 40, kAudioIconHeight = 20;
inline constexpr int kAudioStripRight = 25;

// Fly-over help: delays, and the string-table offsets of the short and long texts.
inline constexpr unsigned long kAudioFlyOverDelayMs = 500;
inline constexpr unsigned long kAudioShortTextOffset = 5000, kAudioLongTextOffset = 10000;
