/*
 * Supplies tables that pair a control's offset within its dialog with the help shown for it. The
 * rows have the form that DialogFlyOver takes: it adds each offset to the frame's id and registers
 * the texts under ids derived from the sum. The data filter rows carry both a short and a long
 * text, while the cut, copy and paste rows leave the long one null, which registers no long
 * string.
 */
#pragma once
// The fly-over and long texts of the data filter, cut, copy and paste dialogs, by control
// offset.

#include "editing/BarDialogParts.hpp"

// The offset identifies a row, not its index: 18, 23 and 30 are left out. With the dialog id
// 15350, offset 9 means control 15359, whose short text is string 20359 and long text string
// 25359.
inline constexpr FlyOverTextStruct kDataFilterFlyOver[] = {
    {9, "Note Range Low", "Note Range Low Value"},
    {10, "Note Range High", "Note Range High Value"},
    {11, "Controller Number Low Range", "Controller Number Low Range Value"},
    {12, "Controller Number High Range", "Controller Number High Range Value"},
    {13, "Aftertouch Key Low Range", "Aftertouch Key Low Range Value"},
    {14, "Aftertouch Key High Range", "Aftertouch Key High Range Value"},
    {15, "Program Number Low Range", "Program Number Low Range Value"},
    {16, "Program Number High Range", "Program Number High Range Value"},
    {17, "Bend Low Range", "Bend Low Range Value"},
    {19, "Aftertouch Low Range", "Aftertouch Low Range Value"},
    {20, "Aftertouch High Range", "Aftertouch High Range Value"},
    {21, "MIDI Channel Low Range", "MIDI Channel Low Range Value"},
    {22, "MIDI Channel High Range", "MIDI Channel High Range Value"},
    {24, "Note Velocity Low Range", "Note Velocity Low Range Value"},
    {25, "Note Velocity High Range", "Note Velocity High Range Value"},
    {26, "Controller Range Low", "Controller Range Low Value"},
    {27, "Controller Range High ", "Controller Range High Value"},
    {28, "Aftertouch Pressure Low Range", "Aftertouch Pressure Low Range Value"},
    {29, "Aftertouch Pressure High Range", "Aftertouch Pressure High Range Value"},
    {31, "Note Duration Low Range", "Note Duration Low Range Value"},
    {32, "Note Duration High Range", "Note Duration High Range Value"},
    {33, "Secondary Filter Option", "Determines whether or not to use secondary filter"}};
// Lies between the table's last offset, 33, and kFlyTextWindowOffset, 40, so added to the same
// frame id the three stay distinct.
inline constexpr unsigned long kDataFilterInfoAreaOffset = 37;

// Offsets 4, 5 and 6 describe the three choices that CutOption holds as a single value.
inline constexpr FlyOverTextStruct kCutFlyOver[] = {{1, "Cuts events", nullptr},
                                                    {2, "Copy tempo changes", nullptr},
                                                    {4, "Keep gap after cutting", nullptr},
                                                    {5, "Close gap ", nullptr},
                                                    {6, "Use data filter", nullptr},
                                                    {10, "Bar to remove from", nullptr},
                                                    {11, "Select bar to remove thru", nullptr}};
// Offsets repeat between dialogs, but the dialog ids are 100 apart: offset 1 gives string 20451
// for cut and 20551 for copy. An offset of 100 or more would run into the next dialog's strings.
inline constexpr FlyOverTextStruct kCopyFlyOver[] = {{1, "Select to copy events", nullptr},
                                                     {2, "Select to copy tempo changes", nullptr},
                                                     {3, "Select to use data filter", nullptr},
                                                     {7, "Select starting bar to copy", nullptr},
                                                     {8, "Select ending bar to copy ", nullptr}};
// Offsets 3 and 8 have no row, so those controls get no text from here. Offset 9 with dialog id
// 15650 becomes string 20659.
inline constexpr FlyOverTextStruct kPasteFlyOver[] = {
    {2, "Repititions to paste", nullptr},         {4, "Merge with existing track data", nullptr},
    {5, "Create gap on selected track", nullptr}, {6, "Paste events", nullptr},
    {7, "Paste tempo changes", nullptr},          {9, "Insert paste at bar", nullptr}};
