#include "mainwin/MainWindowControls.hpp"

#include <algorithm>
#include <iterator>

#include "resources/MainWindowIds.hpp"

namespace {

// Need a transport.
constexpr unsigned long kTransportButtons[] = {kRecordButton,      kPlayButton, kRewindButton,
                                               kFastForwardButton, kStopButton, kPauseButton,
                                               kMixerButton,       kPanicButton};
constexpr unsigned long kTransportItems[] = {kControllersItem, kMidiThruItem,   kMixerItem,
                                             kEndlessLoopItem, kStepRecordItem, kSysExItem};

struct OpenedWindow {
    unsigned long id;
    SecondaryWindowKind kind;
};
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

// Commands built so far; the rest come with the menu, transport, track and file commands.
constexpr unsigned long kBuiltActions[] = {kHelpIndexItem, kGeneralHelpItem, kUsingHelpItem};

template <std::size_t N>
bool contains(const unsigned long (&ids)[N], unsigned long id) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

bool openedWindowRegistered(unsigned long id, const MainWindowStateStruct& state) {
    SecondaryWindowKind kind;
    return !windowOpenedBy(id, kind) || state.registered[int(kind)];
}

}  // namespace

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
    if (id == kPauseButton) return false;  // until playing starts
    return openedWindowRegistered(id, state);
}

bool menuItemAllowed(unsigned long id, const MainWindowStateStruct& state) {
    if (state.midiDisabled && contains(kTransportItems, id)) return false;
    return openedWindowRegistered(id, state);
}

bool hasAction(unsigned long id) {
    SecondaryWindowKind kind;
    return contains(kBuiltActions, id) || windowOpenedBy(id, kind);
}

bool buttonEnabled(unsigned long id, const MainWindowStateStruct& state) {
    return hasAction(id) && buttonAllowed(id, state);
}

bool menuItemEnabled(unsigned long id, const MainWindowStateStruct& state) {
    return hasAction(id) && menuItemAllowed(id, state);
}

MainWindowStateStruct currentWindowState(bool midiDisabled, bool recordingUnavailable) {
    MainWindowStateStruct state;
    state.midiDisabled = midiDisabled;
    state.recordingUnavailable = recordingUnavailable;
    for (int k = 0; k < kSecondaryWindowKinds; ++k)
        state.registered[k] = SecondaryWindowRegistry::isRegistered(SecondaryWindowKind(k));
    return state;
}
