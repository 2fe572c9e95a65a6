#pragma once
// The texts and sizes of the audio track window's two dialogs.

#include "platform/ui/ISize.hpp"

inline constexpr char kAudioPositionTitle[] = "Position";
inline constexpr char kAudioPositionBarText[] = "Bar";
inline constexpr char kAudioPositionBeatsText[] = "Beats";
inline constexpr char kAudioPositionTicksText[] = "Ticks";
inline constexpr char kAudioPositionOkText[] = "~OK";
inline constexpr char kAudioCancelText[] = "~Cancel";
inline constexpr char kAudioVolumeTitle[] = "Volume";
inline constexpr char kAudioVolumeText[] = "Volume";
inline constexpr char kAudioVolumeOkText[] = "~Ok";

// Child ids below the dialog's own (15000).
inline constexpr unsigned long kAudioPositionBarSpin = 1, kAudioPositionBeatSpin = 2,
                               kAudioPositionTickSpin = 3, kAudioPositionBarLabel = 4,
                               kAudioPositionBeatLabel = 5, kAudioPositionTickLabel = 6,
                               kAudioPositionButtons = 7, kAudioPositionOk = 8,
                               kAudioPositionCancel = 9;
inline constexpr unsigned long kAudioVolumeLabel = 1, kAudioVolumeSpin = 2, kAudioVolumeButtons = 3,
                               kAudioVolumeOk = 4, kAudioVolumeCancel = 5;

// Frames: left edge and distance of the bottom below the screen's top, then the size.
inline constexpr int kAudioPositionLeft = 184, kAudioPositionBelowTop = 281;
inline const ISize kAudioPositionSize(246, 176);
inline constexpr int kAudioVolumeLeft = 185, kAudioVolumeBelowTop = 280;
inline const ISize kAudioVolumeSize(172, 113);
inline const ISize kAudioDialogLabelSize(50, 20);
inline const ISize kAudioDialogSpinSize(60, 22);
inline const ISize kAudioDialogButtonSize(65, 30);
inline const ISize kAudioDialogButtonCanvasSize(133, 33);
