// The transport buttons, the tempo spin, Panic, and the notices that reach the main window
// from the transport (stopped, tempo, meter) and from the track grid (click, double click).
// GUI thread: the engine's news arrives as posted commands.

#include <algorithm>

#include "engine/core/EngineConstants.hpp"
#include "engine/recorder/IAudioRecorder.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "engine/wrapper/RealTimeMidiCalls.hpp"
#include "mainwin/CellGridCommands.hpp"
#include "mainwin/ICellGrid.hpp"
#include "mainwin/IKestruneSequencer.hpp"
#include "mainwin/ITimeSignatureField.hpp"
#include "mainwin/MainWindowTexts.hpp"
#include "mainwin/ScopedFlag.hpp"
#include "mainwin/TrackGrid.hpp"
#include "mainwin/TrackRows.hpp"
#include "platform/ui/IButton.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPointer.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

// The transport is driven from here, and m_activity records what it is doing. The button handlers
// start or stop the engine and pass each change of state through this method, which updates the
// controls and locks the windows that edit tracks. Notices come back through frameNotification,
// where the end of the data leads to idle again. Another part of the program can borrow the
// transport by claiming it; while m_transportHolder is set, Stop and the end of data are left to
// that holder. Without a transport the playing and recording handlers return at once.
void IKestruneSequencer::enterActivity(TransportActivity activity) {
    m_activity = activity;
    applyControlStates();
    // The windows that change tracks refuse changes while the engine reads them.
    const bool busy = activity != TransportActivity::idle;
    if (auto* audio =
            dynamic_cast<IAudioTrackWindowPart*>(secondaryWindow(SecondaryWindowKind::audioTrack)))
        audio->setBusy(busy);
    if (m_eventLists) m_eventLists->setBusy(busy);
}

// Brackets a step that may alter the tracks, so the event lists hear of it before and after. Null
// is passed because no single track is named.
void IKestruneSequencer::aroundTrackChanges(const std::function<void()>& step) {
    if (m_eventLists) m_eventLists->trackAboutToChange(nullptr);
    step();
    if (m_eventLists) m_eventLists->trackChanged(nullptr);
}

// Null and repeated registrations are ignored. The list does not own its entries, and cleanUp
// consults it before closing, so a user must remove itself before it is destroyed.
void IKestruneSequencer::addTransportUser(ITransportUser* user) {
    if (user &&
        std::find(m_transportUsers.begin(), m_transportUsers.end(), user) == m_transportUsers.end())
        m_transportUsers.push_back(user);
}

void IKestruneSequencer::removeTransportUser(ITransportUser* user) {
    std::erase(m_transportUsers, user);
    // A holder that leaves also gives the transport back; otherwise stopPressed would call an
    // object that may be gone. For a null user with no holder the two compare equal, but
    // releaseTransport returns at its own null test.
    if (m_transportHolder == user) releaseTransport(user);
}

// Succeeds when there is a transport, nobody holds it and it is idle, so a second claim by the
// same holder fails too. Nothing is started here: the holder runs its own playback under the
// playing state.
bool IKestruneSequencer::claimTransport(ITransportUser* user) {
    if (!m_transport || m_transportHolder || m_activity != TransportActivity::idle) return false;
    m_transportHolder = user;
    enterActivity(TransportActivity::playing);
    return true;
}

void IKestruneSequencer::releaseTransport(ITransportUser* user) {
    // A release from anyone but the current holder is ignored, so a late call cannot end another
    // user's playback.
    if (!user || user != m_transportHolder) return;
    m_transportHolder = nullptr;
    enterActivity(TransportActivity::idle);
}

void IKestruneSequencer::playPressed() {
    if (!m_transport) return;
    // The playback list is built before the transport starts, so that it is ready when playing
    // begins.
    if (m_audioTrack && m_audioTrack->numberOfEvents() > 0) m_audioTrack->buildPlaybackList();
    m_transport->playFrom();
    enterActivity(TransportActivity::playing);
}

void IKestruneSequencer::stopPressed() {
    if (!m_transport) return;
    // The holder stops its own playback. The state stays playing here and becomes idle when the
    // holder calls releaseTransport.
    if (m_transportHolder) {
        m_transportHolder->stopPlayback();
        return;
    }
    if (m_transport->isRecording()) {
        // Ending a take can change the tracks, so both calls sit inside one pair of notices to the
        // event lists.
        aroundTrackChanges([this] {
            m_transport->stop();
            m_transport->stopRecording();
        });
    } else {
        m_transport->stop();
    }
    // A stop can fall between a note's start and its end, which would leave the note sounding.
    m_transport->allNotesOff();
    enterActivity(TransportActivity::idle);
}

void IKestruneSequencer::recordPressed() {
    if (!m_transport) return;
    // -1 means that no row carries the record mark. The test comes before any change of state, so
    // a refused press leaves the controls and the modified flag alone.
    if (m_recordRow == -1) {
        showNotice(kSelectRecordTrackText, kRecordingTitle);
        return;
    }
    // The editing windows are locked before the engine starts to record. The sequence counts as
    // modified from this moment, whatever becomes of the take.
    enterActivity(TransportActivity::recordingMidi);
    m_modified = 1;
    aroundTrackChanges([this] { m_transport->record(); });
}

void IKestruneSequencer::audioRecordPressed() {
    if (!m_transport) return;
    enterActivity(TransportActivity::recordingAudio);
    m_modified = 1;
    // Audio recording needs no marked row. The engine is armed and the recorder prepared before
    // record starts the transport.
    m_transport->engine()->armAudioRecord(true);
    m_audioRecorder->prepareRecording();
    aroundTrackChanges([this] { m_transport->record(); });
}

void IKestruneSequencer::nextBar() {
    // A result of -1 means there is no further bar in that direction; previousBar reads it the
    // same way.
    if (m_transport && m_transport->locate(1) == -1) showNotice(kEndOfSequenceText, kProgramTitle);
}

void IKestruneSequencer::previousBar() {
    if (m_transport && m_transport->locate(-1) == -1)
        showNotice(kBeginningOfSequenceText, kProgramTitle);
}

// The button's background colour is the state itself: red is off, and any other colour counts as
// on. From red it turns green and the metronome is enabled. The colour changes even without a
// transport.
void IKestruneSequencer::toggleMetronome() {
    IToolBarButton& metronome = *button(kMetronomeButton);
    const bool turnOn = metronome.backgroundColor() == IColor::red;
    metronome.setBackgroundColor(turnOn ? IColor::green : IColor::red);
    if (m_transport) m_transport->enableMetronome(turnOn);
}

// Sends straight to the MIDI output and does not ask for a transport. An output instance of 0
// counts as no output. Each channel gets two controller messages and then one note-off per note
// number, hence the wait pointer.
void IKestruneSequencer::turnOffAllNotes() {
    IRealTimeMidi* wrapper = realTimeMidi();
    if (!wrapper || wrapper->outputInstance() == 0) return;
    IWaitPointer wait;
    auto send = [wrapper](unsigned char status, unsigned char data1) {
        // The braces zero the fields that are not set below.
        MidiMessageStruct message{};
        message.instance = wrapper->outputInstance();
        message.time = wrapper->currentTime();
        message.track = 0;
        message.status = status;
        message.data1 = data1;
        rtmidiSend(&message, 1);
    };
    // The channel is added to the low four bits of the status byte: channel 2 gives 0xB2 for
    // controllers and 0x82 for note-offs. kPanicChannels must not exceed 16, since 0xB0 + 16 would
    // be 0xC0, a program change.
    for (int channel = 0; channel < kPanicChannels; ++channel) {
        send(static_cast<unsigned char>(0xB0 + channel), kAllSoundOff);
        send(static_cast<unsigned char>(0xB0 + channel), kHold2Off);
        for (int note = 0; note < kPanicNotes; ++note)
            send(static_cast<unsigned char>(0x80 + channel), static_cast<unsigned char>(note));
    }
}

void IKestruneSequencer::tempoChanged() {
    // The program's own spinTo is not the user's change.
    if (m_settingTempo || !m_transport) return;
    m_transport->setTempo(int(m_tempoSpin->value()));
}

void IKestruneSequencer::showSequenceTempo() {
    if (!m_transport) return;
    // While the flag is set, tempoChanged ignores the change that spinTo causes. Without it the
    // displayed value would be written back to the transport as if the user had entered it.
    ScopedFlag programsOwn(m_settingTempo);
    m_tempoSpin->spinTo(m_transport->beatsPerMinute());
}

void IKestruneSequencer::showSequenceMeter() {
    if (!m_transport) return;
    int numerator = 4, denominator = 4;
    m_transport->meter(numerator, denominator);
    m_timeSignatureField->setText(IString::format("%d/%d", numerator, denominator));
}

// Returns true for a handled command and false to pass it on. The row and column are read for each
// command but have a meaning for the two grid commands alone.
bool IKestruneSequencer::frameNotification(const ICommandEvent& event) {
    const int row = event.parameter1().highNumber();
    const int column = event.parameter2().highNumber();
    switch (event.commandId()) {
        case CellGridCommand::click:
            gridClicked(row);
            return true;
        case CellGridCommand::doubleClick:
            gridDoubleClicked(row, column);
            return true;
        case kNotifyEndOfData:
            // A user of the transport ends its own playback and then releases it.
            if (m_transportHolder) return true;
            endOfData();
            return true;
        case kNotifyTempo:
            showSequenceTempo();
            return true;
        case kNotifyMeter:
            showSequenceMeter();
            return true;
        default:
            return false;
    }
}

void IKestruneSequencer::endOfData() {
    // Must be read before enterActivity below overwrites m_activity with idle.
    const bool tookRecord = m_activity == TransportActivity::recordingMidi ||
                            m_activity == TransportActivity::recordingAudio;
    // The transport kept or dropped the take at this end; while it still asks which, the
    // lists stay stale and reload before they act on a row.
    if (tookRecord && m_eventLists) {
        m_eventLists->trackAboutToChange(nullptr);
        if (!m_transport || !m_transport->isRecording()) m_eventLists->trackChanged(nullptr);
    }
    enterActivity(TransportActivity::idle);
}

// Gives null when the row stands for no track, so callers must test the result.
IMidiTrack* IKestruneSequencer::trackForRow(int row) {
    auto& tracks = m_tracks.tracks();
    int element = trackElementForRow(row, sequenceHeader.format, int(tracks.numberOfElements()));
    return element < 0 ? nullptr : tracks.elementAtPosition(std::size_t(element));
}

void IKestruneSequencer::gridClicked(int row) {
    if (row <= 1 || row > m_trackGrid->rowCount() || row == m_selectedRow) return;
    // The former selection gets its normal colours back before the new row is highlighted. With
    // row 5 selected, a click on row 3 repaints 5 and highlights 3. A former row beyond the
    // present row count is not painted.
    if (m_selectedRow > 1 && m_selectedRow <= m_trackGrid->rowCount())
        paintTrackRow(*m_trackGrid, m_selectedRow, m_gridColors);
    highlightTrackRow(*m_trackGrid, row);
    m_selectedRow = row;
}

void IKestruneSequencer::gridDoubleClicked(int row, int column) {
    if (row <= 1 || row > m_trackGrid->rowCount()) return;
    // Muting works while the transport runs; the record mark and the track editor wait for idle. A
    // busy double click in the record column does nothing, as it does not fall through to the
    // editor.
    const bool idle = m_activity == TransportActivity::idle;
    if (column == kTrackGridRecordColumn) {
        if (idle) toggleRecordMark(row);
    } else if (column == kTrackGridMuteColumn) {
        toggleMute(row);
    } else if (idle && sequenceHeader.format != 0) {
        ISecondaryWindow* window = secondaryWindow(SecondaryWindowKind::trackEdit);
        if (auto* edit = dynamic_cast<ITrackEditWindowPart*>(window)) {
            edit->setParams(row, column);
            edit->frame().show();
            edit->frame().setFocus();
        }
    }
}

// Keeps the track's flag, the transport's record track and m_recordRow in step, with at most one
// row marked. With row 4 marked, a double click on row 6 clears 4 and marks 6; one on row 4 clears
// it and leaves m_recordRow at -1.
void IKestruneSequencer::toggleRecordMark(int row) {
    IMidiTrack* track = trackForRow(row);
    if (!track) return;
    if (m_recordRow != -1) {
        if (IMidiTrack* old = trackForRow(m_recordRow)) old->setRecordTrack(false);
        m_trackGrid->setCellForeground(m_recordRow, kTrackGridRecordColumn, IColor::black);
        m_trackGrid->setCellText(m_recordRow, kTrackGridRecordColumn, kRecordMarkClearedText);
        if (m_recordRow == row) {
            m_recordRow = -1;
            if (m_transport) m_transport->setRecordTrack(-1);
            return;
        }
    }
    track->setRecordTrack(!track->isRecordTrack());
    // The transport wants the track's position in the sequence, not its grid row.
    const int element =
        trackElementForRow(row, sequenceHeader.format, int(m_tracks.tracks().numberOfElements()));
    if (track->isRecordTrack()) {
        if (m_transport) m_transport->setRecordTrack(element);
        m_trackGrid->setCellForeground(row, kTrackGridRecordColumn, IColor::red);
        m_trackGrid->setCellText(row, kTrackGridRecordColumn, kRecordMarkText);
        m_recordRow = row;
    } else {
        if (m_transport) m_transport->setRecordTrack(-1);
        m_trackGrid->setCellText(row, kTrackGridRecordColumn, kRecordMarkOffText);
        m_recordRow = -1;
    }
}

void IKestruneSequencer::toggleMute(int row) {
    IMidiTrack* track = trackForRow(row);
    if (!track) return;
    track->setMute(!track->isMuted());
    // The mark is taken from the track after the change, so the cell shows the state the track
    // really has.
    m_trackGrid->setCellText(row, kTrackGridMuteColumn,
                             track->isMuted() ? kMuteMarkText : kMuteMarkOffText);
}

// The id must belong to an existing button, because the result of button is dereferenced. The
// connection is kept in m_connections; as a local it would be destroyed on return.
void IKestruneSequencer::connectButton(unsigned long id, std::function<void()> action) {
    auto connection = std::make_unique<IConnection>(IButton::buttonClickId, std::move(action));
    connection->handleNotificationsFor(*button(id));
    m_connections.push_back(std::move(connection));
}
