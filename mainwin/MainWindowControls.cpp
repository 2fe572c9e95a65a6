/*
 * Decides from a snapshot of the main window's state which buttons and menu items can be used.
 * buttonEnabled and menuItemEnabled each join two questions: whether an action stands behind the
 * id, and whether the state allows it now. The id lists below feed both answers, so a new control
 * has to be entered in each list whose rule applies to it. currentWindowState copies the
 * registries into the snapshot, and the functions that judge an id look only at that copy, so a
 * later registration shows only in a new snapshot.
 */
#include "mainwin/MainWindowControls.hpp"

#include <algorithm>
#include <iterator>

#include "mainwin/MenuCommandRegistry.hpp"
#include "mainwin/MenuDispatch.hpp"
#include "mainwin/TrackDialogs.hpp"
#include "mainwin/WindowMenuItems.hpp"
#include "resources/MainWindowIds.hpp"

namespace {

// Need a transport.
constexpr unsigned long kTransportButtons[] = {kRecordButton,      kPlayButton, kRewindButton,
                                               kFastForwardButton, kStopButton, kPauseButton,
                                               kMixerButton,       kPanicButton};
constexpr unsigned long kTransportItems[] = {kControllersItem, kMidiThruItem,   kMixerItem,
                                             kEndlessLoopItem, kStepRecordItem, kSysExItem};

// Enabled only while the transport is idle: the tracks and maps change only while the
// engine is parked.
constexpr unsigned long kEditingButtons[] = {
    kRewindButton, kFastForwardButton, kMetronomeButton, kBackButton, kForwardButton, kNewButton,
    kOpenButton,   kCloseButton,       kCutButton,       kCopyButton, kPasteButton};
// The digital audio and rhythm entries stand beside the three menus because menuItemAllowed
// compares plain ids and treats a menu and an item alike.
constexpr unsigned long kIdleMenus[] = {kFileMenu, kEditMenu, kTrackMenu, kDigitalAudioItem,
                                        kRhythmItem};
// Step Record is also in kTransportItems, so it needs both MIDI and an idle transport.
constexpr unsigned long kIdleItems[] = {kTempoMapItem, kMeterMapItem, kStepRecordItem,
                                        kEventListItem};
// The items of the File, Track and Edit menus, which close with their menus.
constexpr unsigned long kMenuItemsOfIdleMenus[] = {
    kNewItem, kOpenItem, kCloseItem, kSaveItem, kSaveAsItem, kConvertType0Item, kConvertType1Item,
    kConvertTypeKSeqItem, kConvertMenu, kExitItem,
    // Track and Edit.
    kAddTrackItem, kDeleteTrackItem, kCopyTrackItem, kMergeTracksItem, kAppendItem, kCutItem,
    kCopyBarsItem, kPasteItem, kDeleteBarsItem, kEraseItem, kEraseDataItem, kQuantizeItem,
    kRechannelItem};

// The buttons whose actions the main window carries out itself.
constexpr unsigned long kBuiltButtons[] = {
    kRecordButton, kPlayButton,     kRewindButton,    kFastForwardButton,   kStopButton,
    kPauseButton,  kPanicButton,    kMetronomeButton, kForwardButton,       kBackButton,
    kMixerButton,  kCommentsButton, kAudioButton,     kAudioRecordingButton};
// Such a button is only as built as its item: Cut counts once kCutItem is registered, since
// cutBars is not among the built actions.
struct ButtonItem {
    unsigned long button;
    unsigned long item;
};
// Buttons that share their action with a menu item.
constexpr ButtonItem kButtonItems[] = {{kNewButton, kNewItem},       {kOpenButton, kOpenItem},
                                       {kCloseButton, kCloseItem},   {kCutButton, kCutItem},
                                       {kCopyButton, kCopyBarsItem}, {kPasteButton, kPasteItem}};

struct OpenedWindow {
    unsigned long id;
    SecondaryWindowKind kind;
};
// An id listed here is also disabled until its window kind has a factory. Several ids may share a
// kind, but each id belongs here once, as the search stops at the first match.
constexpr OpenedWindow kOpeners[] = {
    {kMixerButton, SecondaryWindowKind::mixer},
    {kMixerItem, SecondaryWindowKind::mixer},
    {kCommentsButton, SecondaryWindowKind::comments},
    {kCommentsItem, SecondaryWindowKind::comments},
    {kAudioButton, SecondaryWindowKind::audioTrack},
    {kDigitalAudioItem, SecondaryWindowKind::audioTrack},
    {kBarsItem, SecondaryWindowKind::bars},
    {kControllersItem, SecondaryWindowKind::controllers},
    {kSysExItem, SecondaryWindowKind::sysEx},
};

template <std::size_t N>
bool contains(const unsigned long (&ids)[N], unsigned long id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

bool openedWindowRegistered(unsigned long id, const MainWindowStateStruct& state) {
    // Left unset on purpose: the short circuit below reads it only after windowOpenedBy returned
    // true and filled it. An id that opens no window passes.
    SecondaryWindowKind kind;
    return !windowOpenedBy(id, kind) || state.registered[int(kind)];
}

bool idle(const MainWindowStateStruct& state) {
    return state.activity == TransportActivity::idle;
}

// Record, Audio recording, Play, Pause and Panic while the transport works; every
// other button keeps its idle state unless it is an editing button.
bool activityAllows(unsigned long id, TransportActivity activity) {
    using A = TransportActivity;
    // Tested before the idle shortcut, which would otherwise enable Pause with nothing playing.
    if (id == kPauseButton) return activity == A::playing;
    if (activity == A::idle) return true;
    if (contains(kEditingButtons, id)) return false;
    // Only a running transport gets this far. While MIDI is recorded, for example, Panic and
    // Record stay on, and Play and Audio recording are off.
    switch (id) {
        case kPlayButton:
            return activity == A::playing;
        case kPanicButton:
            return activity != A::playing;
        case kRecordButton:
            return activity != A::playing;
        case kAudioRecordingButton:
            return activity == A::recordingAudio;
        default:
            return true;
    }
}

bool fileTypeAllows(unsigned long id, const MainWindowStateStruct& state) {
    // A native sequence may become either standard type, whatever its format. Any other is refused
    // the type it already has: format 0 turns off the type 0 conversion and Merge but leaves type
    // 1 on.
    const bool type0 = state.format == 0;
    switch (id) {
        case kConvertType0Item:
            return state.native || !type0;
        case kConvertType1Item:
            return state.native || type0;
        case kConvertTypeKSeqItem:
            return !state.native;
        case kMergeTracksItem:
            return !type0 || state.native;
        default:
            return true;
    }
}

}  // namespace

// Writes kind only when it returns true; on false the caller's variable is untouched and must not
// be read.
bool windowOpenedBy(unsigned long id, SecondaryWindowKind& kind) {
    for (const auto& opener : kOpeners)
        if (opener.id == id) {
            kind = opener.kind;
            return true;
        }
    return false;
}

bool buttonAllowed(unsigned long id, const MainWindowStateStruct& state) {
    if (state.midiDisabled && contains(kTransportButtons, id)) return false;
    if (state.recordingUnavailable && id == kRecordButton) return false;
    if (!activityAllows(id, state.activity)) return false;
    return openedWindowRegistered(id, state);
}

// The items inside the File, Edit and Track menus are not held back here while the transport runs;
// menuItemEnabled adds that test from kMenuItemsOfIdleMenus.
bool menuItemAllowed(unsigned long id, const MainWindowStateStruct& state) {
    if (state.midiDisabled && contains(kTransportItems, id)) return false;
    if (!idle(state) && (contains(kIdleMenus, id) || contains(kIdleItems, id))) return false;
    if (!fileTypeAllows(id, state)) return false;
    return openedWindowRegistered(id, state);
}

bool hasAction(unsigned long id, const MainWindowStateStruct& state) {
    if (id == kFileMenu || id == kEditMenu || id == kTrackMenu) return true;
    // The submenu is worth opening when one of its conversions is there. The recursion goes one
    // level deep, as none of the three ids is the submenu's own.
    if (id == kConvertMenu)
        return hasAction(kConvertType0Item, state) || hasAction(kConvertType1Item, state) ||
               hasAction(kConvertTypeKSeqItem, state);
    const auto& commands = state.registeredCommands;
    // Registration is asked first, so it enables an item whose action is not in the built list. An
    // id known to neither side maps to MenuAction::none and ends as false.
    if (std::find(commands.begin(), commands.end(), id) != commands.end()) return true;
    return isActionBuilt(menuActionFor(id));
}

bool hasButtonAction(unsigned long id, const MainWindowStateStruct& state) {
    if (contains(kBuiltButtons, id)) return true;
    for (const auto& pair : kButtonItems)
        if (pair.button == id) return hasAction(pair.item, state);
    return false;
}

bool buttonEnabled(unsigned long id, const MainWindowStateStruct& state) {
    return hasButtonAction(id, state) && buttonAllowed(id, state);
}

bool menuItemEnabled(unsigned long id, const MainWindowStateStruct& state) {
    if (contains(kMenuItemsOfIdleMenus, id) && !idle(state)) return false;
    return hasAction(id, state) && menuItemAllowed(id, state);
}

bool windowItemEnabled(unsigned long id, const MainWindowStateStruct& state) {
    for (const auto& entry : kWindowMenuItems)
        if (entry.item == id) return state.made[int(entry.kind)];
    return false;
}

bool popUpMenuEnabled(const MainWindowStateStruct& state) {
    return idle(state);
}

// Leaves activity, format, native and made at their defaults; the caller sets them before asking
// about controls that depend on them.
MainWindowStateStruct currentWindowState(bool midiDisabled, bool recordingUnavailable) {
    MainWindowStateStruct state;
    state.midiDisabled = midiDisabled;
    state.recordingUnavailable = recordingUnavailable;
    for (int k = 0; k < kSecondaryWindowKinds; ++k)
        state.registered[k] = SecondaryWindowRegistry::isRegistered(SecondaryWindowKind(k));
    // Walks the numeric id range, both ends included, so a command registered under an id outside
    // it never reaches the snapshot.
    for (unsigned long id = kNewItem; id <= kMeterMapItem; ++id)
        if (MenuCommandRegistry::isRegistered(id)) state.registeredCommands.push_back(id);
    // The track commands that need a dialog of the track-editing windows.
    const TrackDialogsStruct& dialogs = trackDialogs();
    // An id may already be in the list from the loop above; the repeat is harmless because
    // hasAction only searches for it.
    if (dialogs.trackCopy) state.registeredCommands.push_back(kCopyTrackItem);
    if (dialogs.mergeTracks) state.registeredCommands.push_back(kMergeTracksItem);
    if (dialogs.rechannel) state.registeredCommands.push_back(kRechannelItem);
    return state;
}
