#pragma once
// The numbers of the audio track window, its ruler and its dialogs, in one place.

// Time line: the origin's x in the container and the ruler, and one beat's width.
inline constexpr int kAudioTimeOrigin = 34;
inline constexpr int kAudioBeatWidth = 17;
inline constexpr int kAudioDefaultBeatsPerBar = 4;

// Lanes, in the container's bottom-up coordinates.
inline constexpr int kAudioFirstLaneY = 250;
inline constexpr int kAudioLaneSpacing = 45;
inline constexpr int kAudioLaneLineBelow = 16;
inline constexpr int kAudioInsertBelowWave = 5;
inline constexpr int kAudioContainerGrowth = 100;
inline constexpr int kAudioContainerWidth = 1400;
inline constexpr int kAudioContainerHeight = 280;
inline constexpr int kAudioRulerWidth = 1400;
inline constexpr int kAudioRulerHeight = 20;

// Pointer resources of the event icons.
inline constexpr int kAudioIconWave = 2;
inline constexpr int kAudioIconReverse = 3;
inline constexpr int kAudioIconLoop = 4;
inline constexpr int kAudioIconVolume = 5;

// The ruler's label of a bar begins this far right of the bar line.
inline constexpr int kAudioRulerLabelInset = 3;
inline constexpr int kAudioRulerTempoStartBpm = 120;

// Dialog ranges.
inline constexpr int kAudioPositionBarMax = 999;
inline constexpr int kAudioVolumeInitial = 32;

// Window and control ids.
inline constexpr unsigned long kAudioTrackWindowId = 18500;
inline constexpr unsigned long kAudioClientId = 32776;  // the client of a frame
inline constexpr unsigned long kAudioRulerId = 18501;
inline constexpr unsigned long kAudioInfoAreaId = 18502;
inline constexpr unsigned long kAudioToolBarId = 18503;
inline constexpr unsigned long kAudioAddWaveId = 18504;
inline constexpr unsigned long kAudioCanvasId = 18505;
inline constexpr unsigned long kAudioContainerId = 18506;
inline constexpr unsigned long kAudioObjectMenuId = 18508;
inline constexpr unsigned long kAudioLoopCommandId = 18511;
inline constexpr unsigned long kAudioReverseCommandId = 18512;
inline constexpr unsigned long kAudioPropertiesCommandId = 18513;
inline constexpr unsigned long kAudioPositionCommandId = 18514;
inline constexpr unsigned long kAudioDeleteCommandId = 18515;
inline constexpr unsigned long kAudioInsertLoopCommandId = 18516;
inline constexpr unsigned long kAudioInsertReverseCommandId = 18517;
inline constexpr unsigned long kAudioInsertVolumeCommandId = 18518;
inline constexpr unsigned long kAudioSpaceMenuId = 18519;
inline constexpr unsigned long kAudioBeatsFormatId = 18529;
inline constexpr unsigned long kAudioTimeFormatId = 18530;
inline constexpr unsigned long kAudioFlyTextId = 18531;
inline constexpr unsigned long kAudioAddBarId = 18532;
