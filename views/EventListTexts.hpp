/*
 * Holds the ids, labels and pixel sizes of these windows as compile-time constants; inline gives
 * each one definition however many files include it. A child's id is its window's id plus an
 * offset, as the chooser does: 16600 + 7 = 16607 for its OK button. Many sizes come in a wide and
 * a compact variant, chosen by screen width.
 */
#pragma once
// Ids, texts and sizes of the event list, the event editor, the add-event chooser and the
// sequence statistics.

// Event list.
inline constexpr unsigned long kEventListId = 16500;
// Offsets stay unique within one window. From 16500 the last one here gives 16509, well below the
// editor's 16550.
inline constexpr unsigned long kEventListBoxOffset = 1;
inline constexpr unsigned long kEventListHeaderOffset = 2;
inline constexpr unsigned long kEventListButtonCanvasOffset = 3;
inline constexpr unsigned long kEventListAddOffset = 4;
inline constexpr unsigned long kEventListEditOffset = 5;
inline constexpr unsigned long kEventListDeleteOffset = 6;
inline constexpr unsigned long kEventListTransmitOffset = 7;
inline constexpr unsigned long kEventListSilenceOffset = 8;
inline constexpr unsigned long kEventListProgressOffset = 9;
inline constexpr const char* kEventListTitle = "Event List";
inline constexpr const char* kEventListAddText = "~Add";
inline constexpr const char* kEventListEditText = "~Edit";
inline constexpr const char* kEventListDeleteText = "~Delete";
inline constexpr const char* kEventListTransmitText = "~Transmit";
inline constexpr const char* kEventListSilenceText = "~Silence";
// The captions are one string spaced by hand, so a change to kEventListColumns does not move them;
// the spaces must be adjusted too.
inline constexpr const char* kEventListWideHeader =
    "Time           Track   Delta Time   Data Size   Type                Chan   Data";
inline constexpr const char* kEventListCompactHeader =
    "Time                Track   Delta Time         Data Size       Type                          "
    "Chan   Data";
inline constexpr const char* kTrackIsEmptyText = "Track is empty";
inline constexpr const char* kTrackIsEmptyTitle = "Kestrune Sequencer";
// A column list box splits on this only after IColumnListBox::setSeparator; until then its
// separator is a tab.
inline constexpr char kEventListSeparator = '~';
inline constexpr int kEventListProgressTicks = 50;
// Screens this wide or narrower get the compact layout.
inline constexpr int kCompactScreenWidth = 800;
// All Sound Off.
inline constexpr int kAllSoundOffController = 120;

// Position and width in pixels, in the same order as the arguments of IColumnListBox::addColumn.
struct EventListColumnStruct {
    int x, width;
    unsigned long textFlags;
};
// The first six columns end at or before the next one's start, for example 0 + 80 = 80 before 85.
// The seventh covers 415 to 590 and the eighth starts inside it at 500, so text wider than 85
// pixels in the seventh reaches the eighth. The bound is written out: a dropped entry would still
// compile and leave a column of zero width.
inline constexpr EventListColumnStruct kEventListColumns[8] = {
    {0, 80, 0},    {85, 30, 0},  {120, 95, 0},  {215, 55, 0},
    {275, 100, 0}, {380, 30, 0}, {415, 175, 0}, {500, 40, 0x200},
};

// The initializers below fill this by position, so a new or moved member means reordering both of
// them.
struct EventListSizesStruct {
    int frameWidth, frameHeight;
    int listWidth, listHeight;
    int buttonsWidth, buttonsHeight;
    int progressWidth, progressHeight;
};
// List and button widths have to fit the frame together: 526 + 95 = 621 of 643 here, 520 + 77 =
// 597 of 631 in the compact layout.
inline constexpr EventListSizesStruct kEventListWide = {643, 700, 526, 482, 95, 483, 520, 28};
inline constexpr EventListSizesStruct kEventListCompact = {631, 570, 520, 482, 77, 483, 519, 28};
// With the compact frame this reaches 70 + 631 = 701 across and 19 + 570 = 589 down, within an 800
// by 600 screen.
inline constexpr int kEventListFrameLeft = 70;
inline constexpr int kEventListFrameTop = 19;

// Event editor.
inline constexpr unsigned long kEventEditorId = 16550;
inline constexpr const char* kEventEditorTitle = "Event";
// Counted from 16550, offsets 1 to 20 end at 16570, below the chooser's 16600.
inline constexpr unsigned long kEditorTimeLabelOffset = 1;
inline constexpr unsigned long kEditorBarOffset = 2;
inline constexpr unsigned long kEditorBeatOffset = 3;
inline constexpr unsigned long kEditorTickOffset = 4;
inline constexpr unsigned long kEditorChannelLabelOffset = 5;
inline constexpr unsigned long kEditorChannelOffset = 6;
inline constexpr unsigned long kEditorNoteLabelOffset = 7;
inline constexpr unsigned long kEditorNoteNameOffset = 8;
inline constexpr unsigned long kEditorVelocityLabelOffset = 9;
inline constexpr unsigned long kEditorVelocityOffset = 10;
inline constexpr unsigned long kEditorDurationLabelOffset = 11;
inline constexpr unsigned long kEditorColon1Offset = 12;
inline constexpr unsigned long kEditorColon2Offset = 13;
inline constexpr unsigned long kEditorBeatsOffset = 14;
inline constexpr unsigned long kEditorColon3Offset = 15;
inline constexpr unsigned long kEditorTicksOffset = 16;
inline constexpr unsigned long kEditorButtonCanvasOffset = 17;
inline constexpr unsigned long kEditorOkOffset = 18;
inline constexpr unsigned long kEditorCancelOffset = 19;
inline constexpr unsigned long kEditorValueOffset = 20;
inline constexpr const char* kEditorOkText = "~Ok";
inline constexpr const char* kEditorCancelText = "~Cancel";
inline constexpr int kEditorBarMaximum = 999;
inline constexpr int kEditorBeatsMaximum = 999;
inline constexpr int kEditorWideWidth = 305, kEditorWideHeight = 245;
inline constexpr int kEditorCompactWidth = 261, kEditorCompactHeight = 225;
inline constexpr const char* kEventTooLateText =
    "The event cannot be placed there: the time lies beyond what a track can hold.";
// Bar 1, beat 1, tick 0: bars and beats count from 1, ticks from 0. The three digits of the bar
// match kEditorBarMaximum.
inline constexpr const char* kEditorAddTimeText = "001:01:000";
inline constexpr const char* kTrackNotInEditText = "The track cannot be edited now.";

// Add-event chooser.
inline constexpr unsigned long kAddEventId = 16600;
inline constexpr const char* kAddEventTitle = "Event To Add";
// The chooser's radio buttons (idOffset) and its client canvas (offset 10) take ids from the same
// base, so a new offset must avoid those as well.
inline constexpr unsigned long kAddEventButtonCanvasOffset = 6;
inline constexpr unsigned long kAddEventOkOffset = 7;
inline constexpr unsigned long kAddEventCancelOffset = 8;
inline constexpr int kAddEventWidth = 184, kAddEventWideHeight = 282, kAddEventCompactHeight = 273;

// Sequence statistics.
inline constexpr unsigned long kStatsId = 19000;
inline constexpr const char* kStatsTitle = "Sequence Stats";
// The frame ends at 141 + 415 = 556 and 50 + 383 = 433, which fits a 640 by 480 screen.
inline constexpr int kStatsLeft = 141, kStatsTop = 50, kStatsWidth = 415, kStatsHeight = 383;
