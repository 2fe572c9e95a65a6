// Which buttons and menu items are enabled, and the commands that reach the main window.

#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/ICellGrid.hpp"
#include "mainwin/IKestruneSequencer.hpp"
#include "mainwin/WindowMenuItems.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/IResourceLibrary.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IViewPort.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

// Keeps buttons and menu items in step with the window's state and routes presses and posted
// commands to their actions. controlState gathers one snapshot and applyControlStates pushes it to
// the toolbar, the menus and the track-edit window, so it has to run again after the activity, the
// header or the set of created windows changes. User input arrives either through the connections
// made by makeConnections or as command events sorted by command. File and edit buttons and menu
// ids meet in dispatchMenuCommand, which tests the same enabling rules again with a fresh
// snapshot.
void applyToMenu(IMenu& menu, const MainWindowStateStruct& state,
                 const std::vector<IMenuItemResource>& items) {
    for (const auto& item : items) {
        if (item.separator) continue;
        if (item.hasSubmenu && !item.submenu.empty()) {
            // Only these four submenu headings are switched themselves; other headings keep their
            // state, while the recursion below still sets the items inside them.
            if (item.id == kFileMenu || item.id == kEditMenu || item.id == kTrackMenu ||
                item.id == kConvertMenu)
                menu.enableItem(item.id, menuItemEnabled(item.id, state));
            applyToMenu(menu, state, item.submenu);
            continue;
        }
        if (item.hasSubmenu) continue;  // the ~Window menu
        menu.enableItem(item.id, menuItemEnabled(item.id, state));
    }
}

}  // namespace

MainWindowStateStruct IKestruneSequencer::controlState() const {
    MainWindowStateStruct state = currentWindowState(m_midiDisabled, m_recordingUnavailable);
    state.activity = m_activity;
    state.format = sequenceHeader.format;
    // The native type is told by the header's chunk id and is independent of the format number
    // copied above.
    state.native = sequenceHeader.id == kNativeHeaderChunkId;
    // The slot number in m_windows is also the index in made, and a null slot means that window
    // has not been created.
    for (int k = 0; k < kSecondaryWindowKinds; ++k)
        state.made[k] = m_windows[std::size_t(k)] != nullptr;
    return state;
}

void IKestruneSequencer::applyControlStates() {
    const MainWindowStateStruct state = controlState();
    // m_buttons and kMainButtons run in the same order: position i pairs a button with the id
    // whose rule decides its state, so both must be changed together.
    for (int i = 0; i < kMainButtonCount; ++i)
        m_buttons[i]->enable(buttonEnabled(kMainButtons[i], state));
    const IResourceLibrary& resources = IResourceLibrary::current();
    if (const auto* items = resources.menu(kMenuBarResource))
        applyToMenu(*m_menuBar, state, *items);
    // After the menu items: a ~Window item shares its id with one of them.
    for (const auto& entry : kWindowMenuItems)
        m_menuBar->enableItemIn(entry.item, kWindowMenu, windowItemEnabled(entry.item, state));
    if (const auto* items = resources.menu(kPopUpMenuResource)) {
        applyToMenu(*m_popUpMenu, state, *items);
        // These two headings follow a rule of their own in the pop-up menu. The calls must come
        // after applyToMenu, which can set the same ids by the menu bar's rule.
        m_popUpMenu->enableItem(kEditMenu, popUpMenuEnabled(state));
        m_popUpMenu->enableItem(kTrackMenu, popUpMenuEnabled(state));
    }
    // History items are added at run time by addHistoryItems and rememberFile, so they are set by
    // id here and not through the menu resource.
    for (int i = 0; i < kHistoryEntries; ++i)
        m_menuBar->enableItem(kFirstHistoryItem + i, menuItemEnabled(kFirstHistoryItem + i, state));
    // The track-properties window edits tracks too: only while the transport is idle.
    if (auto* edit =
            dynamic_cast<ITrackEditWindowPart*>(secondaryWindow(SecondaryWindowKind::trackEdit)))
        edit->setEditingEnabled(m_activity == TransportActivity::idle);
}

bool IKestruneSequencer::makeConnections() {
    for (unsigned long id : {kCommentsButton, kAudioButton}) {
        // windowOpenedBy fills kind through a reference and its result is not tested, so an id
        // added to this list must be one it knows. The lambda copies kind because the variable is
        // gone by the time the button is pressed.
        SecondaryWindowKind kind;
        windowOpenedBy(id, kind);
        connectButton(id, [this, kind] { openSecondaryWindow(kind); });
    }
    connectButton(kMixerButton, [this] { toggleMixerWindow(); });
    connectButton(kPlayButton, [this] { playPressed(); });
    connectButton(kStopButton, [this] { stopPressed(); });
    connectButton(kRecordButton, [this] { recordPressed(); });
    connectButton(kAudioRecordingButton, [this] { audioRecordPressed(); });
    // m_transport is tested at each press, not when the connection is made; without a transport
    // the press does nothing.
    connectButton(kPauseButton, [this] {
        if (m_transport) m_transport->togglePlay();
    });
    connectButton(kRewindButton, [this] {
        if (m_transport) m_transport->rewind();
    });
    connectButton(kFastForwardButton, [this] {
        if (m_transport) m_transport->goToEnd();
    });
    connectButton(kForwardButton, [this] { nextBar(); });
    connectButton(kBackButton, [this] { previousBar(); });
    connectButton(kMetronomeButton, [this] { toggleMetronome(); });
    connectButton(kPanicButton, [this] { turnOffAllNotes(); });
    // These buttons send the matching menu id, so a press passes the same gate as the menu item.
    // Copy sends the copy-bars command, not the one that copies a track.
    connectButton(kNewButton, [this] { dispatchMenuCommand(kNewItem); });
    connectButton(kOpenButton, [this] { dispatchMenuCommand(kOpenItem); });
    connectButton(kCloseButton, [this] { dispatchMenuCommand(kCloseItem); });
    connectButton(kCutButton, [this] { dispatchMenuCommand(kCutItem); });
    connectButton(kCopyButton, [this] { dispatchMenuCommand(kCopyBarsItem); });
    connectButton(kPasteButton, [this] { dispatchMenuCommand(kPasteItem); });
    auto tempo = std::make_unique<IConnection>(INumericSpinButton::valueChangedId,
                                               [this] { tempoChanged(); });
    tempo->handleNotificationsFor(*m_tempoSpin);
    // The list keeps the connection alive after this function returns; the local pointer alone
    // would destroy it here.
    m_connections.push_back(std::move(tempo));
    // The grid posts its clicks to its owner, the view port; the pop-up menu its commands
    // to its owner, the grid.
    ICommandHandler::handleEventsFor(m_gridViewPort.get());
    ICommandHandler::handleEventsFor(m_trackGrid.get());
    return true;
}

bool IKestruneSequencer::command(ICommandEvent& event) {
    const unsigned long full = event.commandId();
    // Menu ids are compared by their low 16 bits: a full value of 0x1000A gives 0x000A. The two
    // help ids are compared and passed on unmasked, because the masked value would not tell them
    // from other commands.
    const unsigned long id = full & 0xFFFF;
    bool handled = false;
    runGuarded([&] {
        if (frameNotification(event)) {
            handled = true;
        } else if (id == kOpenDroppedFileCommand) {
            // The name is taken and the field cleared before opening, so a second posted command
            // finds an empty name and opens nothing. The activity is tested again below because
            // playback can start between the drop and this command.
            IString file = m_droppedFile;
            m_droppedFile = IString();
            if (!file.isEmpty() && m_activity == TransportActivity::idle) openSequencerFile(file);
            handled = true;
        } else if (full == kHelpIndexItem || full == kGeneralHelpItem ||
                   (id >= kNewItem && id <= kMeterMapItem)) {
            dispatchMenuCommand(full == kHelpIndexItem || full == kGeneralHelpItem ? full : id);
            handled = true;
        }
    });
    return handled;
}
