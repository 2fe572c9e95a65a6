/*
 * Collects the ids, ranges, sizes and places used by the wave editor's window and its two dialogs.
 * The window's children and its menu share the numbers from 16300 to 16355, apart from the
 * client's id, so a new id must be checked against both groups. The dialogs number their children
 * from 1, and those ids mean something only together with their dialog. Sizes are const objects
 * and not constexpr, so they cannot serve where a compile-time constant is required.
 */
#pragma once
// The numbers of the wave editor and its two dialogs, in one place.

#include "platform/ui/ISize.hpp"

// The editor: its window id and its children's ids.
inline constexpr unsigned long kWaveEditorId = 16300;
// The one child id outside the 163xx run; a test on that range does not find it.
inline constexpr unsigned long kWaveEditorClientId = 32776;
inline constexpr unsigned long kWaveInfoAreaId = 16302;
inline constexpr unsigned long kWaveToolBarId = 16303;
// The button ids differ from the command ids: runWaveCommand ignores 16304, so a press of Cut must
// reach it as kWaveCutCommand, 16343. The same holds for Copy, Paste and Delete.
inline constexpr unsigned long kWaveCutButtonId = 16304;
inline constexpr unsigned long kWaveCopyButtonId = 16305;
inline constexpr unsigned long kWavePasteButtonId = 16306;
inline constexpr unsigned long kWaveDeleteButtonId = 16307;
inline constexpr unsigned long kWaveStopButtonId = 16308;
inline constexpr unsigned long kWavePlayButtonId = 16309;
// Not next to the other buttons, so a test for 16304 to 16309 misses it.
inline constexpr unsigned long kWaveRewindButtonId = 16326;
inline constexpr unsigned long kWaveControlCanvasId = 16310;
inline constexpr unsigned long kWavePanDialId = 16311;
inline constexpr unsigned long kWavePanLabelId = 16312;
inline constexpr unsigned long kWaveFrequencyId = 16313;
inline constexpr unsigned long kWaveFrequencyLabelId = 16314;
inline constexpr unsigned long kWaveLoopCanvasId = 16315;
inline constexpr unsigned long kWaveLoopBoxId = 16316;
inline constexpr unsigned long kWaveReverseBoxId = 16317;
inline constexpr unsigned long kWaveLoopStartLabelId = 16318;
inline constexpr unsigned long kWaveLoopEndLabelId = 16319;
inline constexpr unsigned long kWaveLoopStartId = 16320;
inline constexpr unsigned long kWaveLoopEndId = 16321;
inline constexpr unsigned long kWaveVolumeSliderId = 16322;
inline constexpr unsigned long kWaveVolumeLabelId = 16323;
inline constexpr unsigned long kWaveUpperDisplayId = 16324;
inline constexpr unsigned long kWaveLowerDisplayId = 16325;
inline constexpr unsigned long kWaveMenuId = 16327;
inline constexpr unsigned long kWaveFlyTextId = 16349;
inline constexpr unsigned long kWaveStatusCanvasId = 16350;
inline constexpr unsigned long kWaveStatusTextId = 16351;
inline constexpr unsigned long kWaveSelectionStartId = 16352;
inline constexpr unsigned long kWaveSelectionEndId = 16353;
inline constexpr unsigned long kWaveSelectionStartLabelId = 16354;
inline constexpr unsigned long kWaveSelectionEndLabelId = 16355;

// Menu 16327: submenus and commands.
inline constexpr unsigned long kWaveStretchCommand = 16328;
// A submenu's id, though it lies among the commands; runWaveCommand has no case for it and changes
// nothing.
inline constexpr unsigned long kWaveDelayMenu = 16329;
inline constexpr unsigned long kWaveEchoCommand = 16330;
inline constexpr unsigned long kWavePongCommand = 16331;
inline constexpr unsigned long kWaveRobotzCommand = 16332;
inline constexpr unsigned long kWaveFadeInCommand = 16333;
inline constexpr unsigned long kWaveFadeOutCommand = 16334;
inline constexpr unsigned long kWaveCreateMenu = 16336;
inline constexpr unsigned long kWaveSineCommand = 16337;
inline constexpr unsigned long kWaveSquareCommand = 16338;
inline constexpr unsigned long kWaveSawCommand = 16339;
inline constexpr unsigned long kWaveTriangleCommand = 16340;
inline constexpr unsigned long kWaveVolumeCommand = 16341;
inline constexpr unsigned long kWaveEditMenu = 16342;
inline constexpr unsigned long kWaveCutCommand = 16343;
inline constexpr unsigned long kWaveCopyCommand = 16344;
inline constexpr unsigned long kWavePasteCommand = 16345;
inline constexpr unsigned long kWaveDeleteCommand = 16346;
// Inside the command range but without a case in runWaveCommand, so whoever receives it has to act
// on it.
inline constexpr unsigned long kWaveExitCommand = 16347;
inline constexpr unsigned long kWaveEffectsMenu = 16348;
// Both bounds are inclusive. The range also holds the submenus 16329, 16336 and 16342 and the
// unassigned 16335, so lying within it does not make an id a command. A new command outside it
// needs these bounds moved, and a case in operate and, if it can change the length, in
// recomputesDuration.
inline constexpr unsigned long kWaveFirstMenuCommand = 16328;
inline constexpr unsigned long kWaveLastMenuCommand = 16347;

// Controls' ranges.
inline constexpr long kWaveSpinMaximum = 9999999;
// The largest value, 9999999, has seven digits, which leaves one character to spare.
inline constexpr unsigned long kWaveSpinCharacters = 8;
inline constexpr unsigned long kWaveVolumeTicks = 65;
inline constexpr long kWavePanMaximum = 255;
// About the middle of 0 to 255.
inline constexpr long kWavePanInitial = 128;

// Placement: 3 pixels from the left, 28 below the top; wider on a screen over 800 pixels.
inline constexpr int kWaveEditorLeft = 3, kWaveEditorBelowTop = 28;
inline constexpr int kWaveEditorWideScreen = 800;
// With the left edge at 3 this ends at 789, within a screen of 800 pixels; the wide size would end
// at 803.
inline const ISize kWaveEditorSize(786, 475);
inline const ISize kWaveEditorWideSize(800, 575);
inline const ISize kWaveUpperDisplayMinimum(700, 25);
inline const ISize kWaveLowerDisplayMinimum(727, 250);
inline constexpr unsigned long kWaveFlyOverDelayMs = 500;
inline constexpr unsigned long kWaveShortTextOffset = 5000, kWaveLongTextOffset = 10000;

// The volume dialog (id 15000) and the generators' parameters dialog (id 16400): children
// below their own id, and their frames by left edge and distance of the top below the
// screen's top.
inline constexpr unsigned long kWaveVolumeDialogId = 15000;
// The numbers 1 to 5 occur again in the parameters dialog, so code that handles both must know
// which dialog sent them.
inline constexpr unsigned long kWaveVolumeSpin = 1, kWaveVolumeLabel = 2, kWaveVolumeButtons = 3,
                               kWaveVolumeOk = 4, kWaveVolumeCancel = 5;
inline constexpr int kWaveVolumeLeft = 280, kWaveVolumeTopBelowTop = 97;
inline const ISize kWaveVolumeSize(177, 123);
inline const ISize kWaveVolumeLabelSize(87, 21);
inline const ISize kWaveVolumeButtonCanvasSize(130, 43);
// Two buttons side by side take 112 of the canvas's 130 pixels and 30 of its 43 in height.
inline const ISize kWaveVolumeButtonSize(56, 30);
// The dialog's starting value, not the default of WaveCommandInput::percent, which is 100; the
// dialog's answer has to be copied into the input.
inline constexpr int kWaveVolumeInitialPercent = 10;

inline constexpr unsigned long kWaveParametersDialogId = 16400;
inline constexpr unsigned long kWaveStartHzSpin = 1, kWaveEndHzSpin = 2, kWaveStartHzLabel = 3,
                               kWaveEndHzLabel = 4, kWaveParameterButtons = 5,
                               kWaveParametersOk = 6, kWaveParametersCancel = 7;
inline constexpr int kWaveParametersLeft = 170, kWaveParametersTopBelowTop = 177;
inline const ISize kWaveParametersSize(268, 135);
inline const ISize kWaveParameterButtonCanvasSize(100, 50);
inline const ISize kWaveParameterButtonSize(58, 28);
// Four characters limit a typed frequency to 9999, and three limit a percentage to 999.
inline constexpr unsigned long kWaveHzCharacters = 4;
inline constexpr unsigned long kWavePercentCharacters = 3;
