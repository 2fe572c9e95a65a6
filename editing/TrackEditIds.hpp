#pragma once
// Window and control ids of the track-editing windows.

inline constexpr unsigned long kTrackEditId = 15375;
inline constexpr unsigned long kMultiCellCanvasId = 32776;

namespace trackeditid {
inline constexpr unsigned long nameLabelId = 15376, channelLabelId = 15377, nameFieldId = 15378,
                               channelSpinId = 15379, programLabelId = 15380, programSpinId = 15381,
                               patchBoxId = 15382, bankSpinId = 15383, bankLabelId = 15384,
                               transposeLabelId = 15385, transposeSpinId = 15386,
                               muteLabelId = 15387, muteBoxId = 15388, loopLabelId = 15389,
                               loopSpinId = 15390, buttonCanvasId = 15391, applyButtonId = 15392,
                               cancelButtonId = 15393, helpButtonId = 15394, portSpinId = 15397,
                               portLabelId = 15398, portNameId = 15399;
inline constexpr unsigned long helpPanelId = 122;
}  // namespace trackeditid

// The modal dialogs are made with window id 15000 (the merge window 15700); their
// controls are the window id plus an offset.
inline constexpr unsigned long kTrackDialogId = 15000;
inline constexpr unsigned long kMergeTracksId = 15700;
