/*
 * Gives the main window's controls, buttons, menus and commands their numbers, which the menu,
 * string and command tables use as keys. The enums have unsigned long as their base and are
 * unscoped, so their names can be passed wherever a plain id is expected. Text ids are not listed
 * but computed from a control's id with two offsets. The string table repeats many of these ids as
 * literals, so renumbering a control has to be done in both places.
 */
#pragma once
// Window, control, menu and resource ids of the main window.

inline constexpr unsigned long kMainWindowId = 15000;
inline constexpr unsigned long kMainToolBarId = 15001;
inline constexpr unsigned long kDisplayToolBarId = 15127;
// 32776 in decimal, far outside the 15000 range of the other controls.
inline constexpr unsigned long kClientCanvasId = 0x8008;
inline constexpr unsigned long kCellCanvasId = 15007;
inline constexpr unsigned long kGridViewPortId = 15090;
inline constexpr unsigned long kTempoSpinId = 15013;
inline constexpr unsigned long kKeySpinId = 15016;
inline constexpr unsigned long kPositionDisplayId = 15108;
inline constexpr unsigned long kTimeDisplayId = 15107;
inline constexpr unsigned long kTimeSignatureFieldId = 15099;
inline constexpr unsigned long kInfoAreaId = 15110;
inline constexpr unsigned long kFlyTextId = 11;
inline constexpr unsigned long kHelpWindowId = 15111;
inline constexpr unsigned long kMenuBarResource = 15089;
inline constexpr unsigned long kPopUpMenuResource = 15118;

// Tool bar buttons; their bitmaps carry the same ids.
enum MainButtonId : unsigned long {
    // A button and the menu item for the same action have different ids: Cut is 15119 as a button
    // and 15070 as an item. Commands are registered under the item ids.
    kNewButton = 15126,
    kOpenButton = 15002,
    kCloseButton = 15003,
    kRecordButton = 15008,
    kPlayButton = 15009,
    kRewindButton = 15010,
    kFastForwardButton = 15011,
    kStopButton = 15012,
    kPauseButton = 15121,
    kPanicButton = 15116,
    kCutButton = 15119,
    kCopyButton = 15120,
    kPasteButton = 15122,
    kMixerButton = 15004,
    kCommentsButton = 15123,
    kMetronomeButton = 15124,
    kForwardButton = 15128,
    kBackButton = 15129,
    kAudioButton = 15130,
    kAudioRecordingButton = 15131,
};
// Must match the list below. An extra entry does not compile, but a count that is too high
// compiles and leaves zeros at the end, which are no button's id.
inline constexpr int kMainButtonCount = 20;
// In the order of the window's fields.
inline constexpr unsigned long kMainButtons[kMainButtonCount] = {
    kNewButton,       kOpenButton,        kCloseButton, kRecordButton, kPlayButton,
    kRewindButton,    kFastForwardButton, kStopButton,  kPauseButton,  kPanicButton,
    kCutButton,       kCopyButton,        kPasteButton, kMixerButton,  kCommentsButton,
    kMetronomeButton, kForwardButton,     kBackButton,  kAudioButton,  kAudioRecordingButton};

// The string table: short fly-over text at id + 5000, long text at id + 10000.
inline constexpr unsigned long kShortTextOffset = 5000;
// For the Open button, 15002, the short text is 20002 and the long one 25002.
inline constexpr unsigned long kLongTextOffset = 10000;
// Fly-over delays, both.
inline constexpr unsigned long kFlyOverDelayMs = 500;

// Menu items.
enum MainMenuId : unsigned long {
    // The numbers do not follow the menus: Cut is 15070 and Copy 15049, yet both stand in the Edit
    // menu. Do not use a range of ids to find out which menu an item belongs to.
    kFileMenu = 15021,
    kNewItem = 15022,
    kOpenItem = 15023,
    kCloseItem = 15024,
    kSaveItem = 15025,
    kSaveAsItem = 15026,
    kConvertType0Item = 15027,
    kConvertType1Item = 15028,
    kConvertTypeKSeqItem = 15029,
    // First of a run of kHistoryEntries ids, 15030 to 15039. They have no names of their own, so
    // nothing else may take a number in that run.
    kFirstHistoryItem = 15030,
    kExitItem = 15040,
    kTrackMenu = 15041,
    kAddTrackItem = 15042,
    kDeleteTrackItem = 15043,
    kCopyTrackItem = 15044,
    kMergeTracksItem = 15045,
    kEraseItem = 15046,
    kEraseDataItem = 15047,
    kQuantizeItem = 15048,
    kCopyBarsItem = 15049,
    kPasteItem = 15050,
    kStatsItem = 15051,
    kBarsItem = 15052,
    kScrapItem = 15053,
    kControllersItem = 15054,
    kSysExItem = 15055,
    kStepRecordItem = 15056,
    kRhythmItem = 15057,
    kDigitalAudioItem = 15058,
    kMidiThruItem = 15059,
    kDeleteBarsItem = 15060,
    kWindowMenu = 15061,
    kAppendItem = 15062,
    kViewMenu = 15064,
    kCommentsItem = 15065,
    kEventListItem = 15066,
    kEditMenu = 15069,
    kCutItem = 15070,
    kRechannelItem = 15071,
    kOptionsMenu = 15072,
    kEndlessLoopItem = 15073,
    kDataFilterItem = 15074,
    kAutoRewindItem = 15075,
    kMixerItem = 15076,
    kSettingsMenu = 15077,
    kGeneralSettingsItem = 15078,
    kPortMapItem = 15080,
    kAudioSettingsItem = 15081,
    kHelpMenu = 15083,
    kUsingHelpItem = 15084,
    kTempoMapItem = 15086,
    kMeterMapItem = 15087,
    kConvertMenu = 15117,
    // The help index and general help items lie outside the 15000 range, at 0x8013 and 0x8014.
    kHelpIndexItem = 32787,
    kGeneralHelpItem = 32788,
};
// The run of history ids ends just below kExitItem: 15030 + 10 = 15040. Raising this count would
// make the last entry share its id with Exit.
inline constexpr int kHistoryEntries = 10;
// The main window's own command: open the file a drop named, after the drop.
inline constexpr unsigned long kOpenDroppedFileCommand = 0x10F0;
