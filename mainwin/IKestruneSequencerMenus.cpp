// The menu commands: the dispatch of the menu bar's and the pop-up menu's items to the
// main window's actions, the kept windows and the dialogs other work registers.

#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "mainwin/ICellGrid.hpp"
#include "mainwin/IKestruneSequencer.hpp"
#include "mainwin/ITimeSignatureField.hpp"
#include "mainwin/MainWindowTexts.hpp"
#include "mainwin/MenuCommandRegistry.hpp"
#include "mainwin/MenuDispatch.hpp"
#include "mainwin/TrackCommands.hpp"
#include "mainwin/WindowTrackPrompts.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IHelpWindow.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IPointer.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

// The registered commands whose windows change the events of tracks.
bool changesTrackEvents(unsigned long id) {
    // The list is kept by hand: a newly registered command that edits events belongs here, or
    // runRegisteredCommand will not warn the open event lists.
    for (unsigned long changing : {kTempoMapItem, kMeterMapItem, kQuantizeItem, kCutItem,
                                   kDeleteBarsItem, kPasteItem, kStepRecordItem})
        if (id == changing) return true;
    return false;
}

}  // namespace

void IKestruneSequencer::showNotice(const IString& text, const char* title) {
    IMessageBox box(this);
    if (title) box.setTitle(title);
    box.show(text, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

// Format 0 has a single track, which is used whatever row is selected. Other formats go by the
// selected row, and callers have to handle a null result.
IMidiTrack* IKestruneSequencer::commandTrack() {
    auto& tracks = m_tracks.tracks();
    if (tracks.isEmpty()) return nullptr;
    if (sequenceHeader.format == 0) return tracks.firstElement();
    return trackForRow(m_selectedRow);
}

void IKestruneSequencer::dispatchMenuCommand(unsigned long id) {
    const MainWindowStateStruct state = controlState();
    // The time-signature field's double click and a posted command pass the same gate as
    // the item itself; a ~Window item shares its command with a menu item.
    if (!menuItemEnabled(id, state) && !windowItemEnabled(id, state)) return;
    // Left unset until windowOpenedBy returns true after the switch.
    SecondaryWindowKind kind;
    switch (menuActionFor(id)) {
        case MenuAction::newSequence:
        // Close runs the same code as New.
        case MenuAction::closeFile:
            createNewSequence();
            return;
        case MenuAction::openFile:
            openSequencerFile();
            return;
        case MenuAction::openHistoryEntry:
            // An empty slot is stopped here because openSequencerFile would answer an empty name
            // with the file dialog.
            if (!m_fileHistory[historyEntryFor(id)].isEmpty())
                openSequencerFile(m_fileHistory[historyEntryFor(id)]);
            return;
        case MenuAction::convertType0:
        case MenuAction::convertType1:
        case MenuAction::convertNative:
            convertSequence(menuActionFor(id));
            return;
        case MenuAction::save:
            saveSequencerFile(0);
            return;
        case MenuAction::saveAs:
            saveSequencerFile(1);
            return;
        case MenuAction::addTrack:
        case MenuAction::deleteTrack:
        case MenuAction::copyTrack:
        case MenuAction::mergeTracks:
        case MenuAction::emptyTrack:
        case MenuAction::eraseDataOnly:
        case MenuAction::rechannelTrack:
            runTrackCommand(menuActionFor(id));
            return;
        case MenuAction::exitProgram:
            requestClose();
            return;
        case MenuAction::midiThru:
        case MenuAction::endlessLoop:
        case MenuAction::autoRewind:
            toggleCheckedOption(id);
            return;
        case MenuAction::appendTrack:
            appendTrack();
            return;
        case MenuAction::usingHelp:
        case MenuAction::helpIndex:
        case MenuAction::generalHelp:
            showHelp(id);
            return;
        case MenuAction::digitalAudio:
            // Without digital audio the user gets a notice and the window is not opened.
            if (!m_digitalAudio) {
                showNotice(kNoDigitalAudioText, nullptr);
                return;
            }
            openSecondaryWindow(SecondaryWindowKind::audioTrack);
            return;
        case MenuAction::mixerWindow:
            toggleMixerWindow();
            return;
        default:
            break;
    }
    // Reached only by ids without an action handled above. Window commands are tried first, then
    // registered ones, and an id known to neither is ignored.
    if (windowOpenedBy(id, kind)) {
        openSecondaryWindow(kind);
        return;
    }
    if (MenuCommandRegistry::isRegistered(id)) runRegisteredCommand(id);
}

void IKestruneSequencer::toggleMixerWindow() {
    if (!m_transport) return;
    openSecondaryWindow(SecondaryWindowKind::mixer);
}

void IKestruneSequencer::toggleCheckedOption(unsigned long id) {
    // The menu's check mark is where the option's state is read from, and it is flipped even
    // without a transport. The transport is then told the new state.
    const bool on = !m_menuBar->isItemChecked(id);
    m_menuBar->checkItem(id, on);
    if (!m_transport) return;
    if (id == kMidiThruItem) m_transport->enableThru(on);
    if (id == kEndlessLoopItem) m_transport->setEndlessLoop(on);
    if (id == kAutoRewindItem) m_transport->setAutoRewind(on);
}

void IKestruneSequencer::appendTrack() {
    if (m_selectedRow == -1) {
        showNotice(kSelectAppendTrackText, kProgramTitle);
        return;
    }
    IMessageBox box(this);
    box.setTitle(kProgramTitle);
    if (box.show(kAppendQuestionText, IMessageBox::yesNoButton | IMessageBox::queryIcon |
                                          IMessageBox::moveable) != IMessageBox::yes)
        return;
    IMidiTrack* track = commandTrack();
    if (!track) return;
    // The event lists are warned before the track changes and told again only after the playback
    // list has been rebuilt, so they reload finished data.
    if (m_eventLists) m_eventLists->trackAboutToChange(track);
    track->append();
    track->buildPlaybackList();
    if (m_eventLists) m_eventLists->trackChanged(track);
    m_modified = 1;
}

void IKestruneSequencer::runRegisteredCommand(unsigned long id) {
    MenuCommandContext context;
    context.window = windowContext();
    if (id == kEventListItem) {
        if (m_selectedRow == -1) return showNotice(kSelectViewTrackText, kProgramTitle);
        // The wait pointer lasts to the end of this branch, covering the track lookup and the
        // empty-track notice.
        IWaitPointer wait;
        context.track = commandTrack();
        if (!context.track || context.track->numberOfEvents() == 0)
            return showNotice(kTrackEmptyText, kProgramTitle);
    } else if (id == kStepRecordItem) {
        if (m_recordRow == -1) return showNotice(kSelectStepTrackText, kStepRecordingTitle);
        // Step recording uses the record row, not the selected one, except in format 0, where
        // commandTrack gives the only track.
        context.track = sequenceHeader.format == 0 ? commandTrack() : trackForRow(m_recordRow);
    } else {
        context.track = commandTrack();
    }
    // The open event lists stop loading while a command may change tracks, then reload.
    const bool changesTracks = m_eventLists && changesTrackEvents(id);
    if (changesTracks) m_eventLists->trackAboutToChange(nullptr);
    const int result = MenuCommandRegistry::run(id, context);
    // This has to stay ahead of the early return, so the event lists reload even when the command
    // was cancelled.
    if (changesTracks) m_eventLists->trackChanged(nullptr);
    // Only a result of 1 counts as a completed command; anything else leaves the modified mark,
    // the settings and the meter field alone.
    if (result != 1) return;
    if (id == kTempoMapItem || id == kStepRecordItem || id == kMeterMapItem) m_modified = 1;
    if (id == kGeneralSettingsItem) applySettings();
    if (id == kMeterMapItem && !m_tracks.tracks().isEmpty()) {
        // The bar runs up to the first ":" of the position display.
        IString position = m_positionDisplay->text();
        std::size_t colon = position.indexOf(':');
        // Positions count from 1: in "12:03" the colon is at 3, so characters 1 to 2 give bar 12.
        // Without a colon the whole text is converted, and a bar below 1 is raised to 1 for the
        // lookup.
        int bar = int((colon > 1 ? position.subString(1, colon - 1) : position).asInt());
        int numerator = 4, denominator = 4;
        ITrack::meterAt(bar < 1 ? 1 : bar, numerator, denominator);
        m_timeSignatureField->setText(IString::format("%d/%d", numerator, denominator));
    }
}

void IKestruneSequencer::runTrackCommand(MenuAction action) {
    // The state mostly holds pointers to the window's own fields, so the commands write the
    // selection, the track counter and the modified mark straight back. It lives only for this
    // call.
    TrackCommandsState state;
    state.tracks = &m_tracks;
    state.grid = m_trackGrid.get();
    state.colors = &m_gridColors;
    state.wrapper = realTimeMidi();
    state.trackCounter = &m_trackCounter;
    state.selectedRow = &m_selectedRow;
    state.recordRow = &m_recordRow;
    state.modified = &m_modified;
    // Refreshes the mixer and bars windows only if they exist; the cast gives null for a window
    // not yet made.
    auto tracksChanged = [this] {
        if (auto* mixer =
                dynamic_cast<IMixerWindowPart*>(secondaryWindow(SecondaryWindowKind::mixer)))
            mixer->updateVolumeList();
        if (auto* bars = dynamic_cast<IBarsWindowPart*>(secondaryWindow(SecondaryWindowKind::bars)))
            bars->refresh();
    };
    auto trackDeleted = [this] {
        // Deleting a track is announced to every created window in the same way as a whole new
        // sequence.
        for (auto& window : m_windows)
            if (window) window->sequenceReplaced();
    };
    WindowTrackPrompts prompts(this, m_transport.get(), &m_tracks.tracks(), m_screenWidth,
                               tracksChanged, trackDeleted, m_eventLists.get());
    TrackCommands commands(state, prompts);
    switch (action) {
        case MenuAction::addTrack:
            commands.addNewTrack();
            break;
        case MenuAction::deleteTrack:
            commands.deleteTrack();
            break;
        case MenuAction::copyTrack:
            commands.copyTrack();
            break;
        case MenuAction::mergeTracks:
            commands.mergeTracks();
            break;
        case MenuAction::emptyTrack:
            commands.emptyTrack();
            break;
        case MenuAction::eraseDataOnly:
            commands.eraseDataOnly();
            break;
        case MenuAction::rechannelTrack:
            commands.rechannelTrack();
            break;
        default:
            break;
    }
    // Runs after every track command, completed or not, because the number of tracks and the
    // selection may have changed.
    applyControlStates();
}
