// The main window's non-visual start-up: audio library, recorder, real-time MIDI, the
// settings of SEQUENCE.INI, the transport or the MIDI-off state, the empty sequence and
// the windows kept for the program's life.

#include "engine/recorder/IAudioRecorder.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/wrapper/IError.hpp"
#include "mainwin/DefaultPatchLists.hpp"
#include "mainwin/GuardedProfile.hpp"
#include "mainwin/ICellGrid.hpp"
#include "mainwin/IKestruneSequencer.hpp"
#include "mainwin/ITimeSignatureField.hpp"
#include "mainwin/ProgramResourceFiles.hpp"
#include "mainwin/RealTimeMidiSession.hpp"
#include "mainwin/WindowMenuItems.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/ProgramIdentity.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

// Start-up runs as a chain of steps that hand their results on through members. The audio step
// also creates the MIDI session, which the settings step needs for its first-run defaults and for
// bringing up the hardware. The settings stay in m_settings, where the transport, autostart and
// window steps pick them up. A MIDI failure is shown to the user and recorded in m_midiDisabled,
// and the steps after the transport accept that m_transport is null. The empty sequence comes
// after autostart, so windows opened early are fitted to the tracks at the end.
constexpr int kMidiRecordingOnly = 7018;

// Takes red from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; the casts drop whatever
// lies above. 0x204060 gives red 0x20, green 0x40 and blue 0x60.
IColor colorOf(std::uint32_t rgb) {
    return IColor(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
}

}  // namespace

void IKestruneSequencer::startAudio() {
    m_audioRecorder = std::make_unique<IAudioRecorder>(this);
    m_audioLibrary = std::make_unique<AudioLibrarySession>();
    IString problem;
    // A failed start does not end the program: the text is shown and m_digitalAudio stays 0. The
    // session object is kept even then, so windowContext still hands out its sound control.
    m_digitalAudio = m_audioLibrary->start(problem) ? 1 : 0;
    if (!m_digitalAudio) showProblem(problem);
    m_realTimeMidi = std::make_unique<RealTimeMidiSession>();
}

// Needs startAudio first, because both the first-run defaults and initializeMIDISystem dereference
// m_realTimeMidi. On a first run the history and the port names keep the values they had.
void IKestruneSequencer::readSettings(IProfile& profile) {
    bool firstRun = isFirstRun(profile);
    if (firstRun)
        writeFirstRunSettings(profile, m_realTimeMidi->firstInstanceName(), m_screenHeight);
    m_settings = readStartupSettings(profile, m_screenHeight, firstRun);
    m_gridColors = m_settings.colors;
    m_mixerRectangle = m_settings.mixerRectangle;
    if (!firstRun) {
        for (int i = 0; i < kHistoryEntries; ++i) m_fileHistory[i] = m_settings.history[i];
        addHistoryItems();
        m_inputPortName = m_settings.inputPortName;
        m_outputPortName = m_settings.outputPortName;
    }
    m_fileFormat = m_settings.advanced.fileFormat;
    m_division = m_settings.advanced.division;
    // Last, because it selects the ports by the names stored above.
    initializeMIDISystem();
}

void IKestruneSequencer::initializeMIDISystem() {
    RealTimeMidiSession& midi = *m_realTimeMidi;
    // The order of this table is the order of the calls. The loop leaves at the first step that
    // reportMidiError answers with non-zero, and then no port is selected.
    int (RealTimeMidiSession::*steps[])() = {
        &RealTimeMidiSession::enableHardware, &RealTimeMidiSession::createApplicationInstances,
        &RealTimeMidiSession::startTimer, &RealTimeMidiSession::linkInstances};
    for (auto step : steps)
        if (reportMidiError((midi.*step)()) != 0) return;
    midi.wrapper().selectInput(m_inputPortName);
    midi.wrapper().selectOutput(m_outputPortName);
}

// Returns 1 when the caller must stop and 0 when it may go on. Once m_midiDisabled is set, later
// codes give 0 without a window, so 0 does not prove success. Code 7018 shows the window, sets
// m_recordingUnavailable and lets the next step run; other non-zero codes switch MIDI off.
int IKestruneSequencer::reportMidiError(int code) {
    if (code == 0 || m_midiDisabled) return 0;
    {
        auto errorWindow =
            std::make_unique<IError>(unsigned(code), kMainWindowId, desktopWindow(), nullptr);
        // The unique_ptr owns the window; if it also deleted itself on closing, it would be
        // destroyed twice.
        errorWindow->setAutoDeleteObject(false);
        errorWindow->initializePart();
        errorWindow->showModally();
    }
    if (code == kMidiRecordingOnly) {
        m_recordingUnavailable = true;
        return 0;
    }
    m_midiDisabled = 1;
    return 1;
}

void IKestruneSequencer::enterMidiOffState() {
    m_timeSignatureField->disableNotification();
}

void IKestruneSequencer::startTransport() {
    // The transport gets plain pointers to the tracks and the MIDI object, so both must outlive
    // it; tearDownEngine therefore resets it before them.
    m_transport =
        std::make_unique<IMidiTimerServices>(&m_tracks.tracks(), m_realTimeMidi->get(), this);
    m_transport->setTimeDisplay(m_timeDisplay.get());
    m_transport->setPositionDisplay(m_positionDisplay.get());
    const MetronomeSettingsStruct& metronome = m_settings.metronome;
    m_transport->setCountoff(metronome.countoff);
    m_transport->setCountoffModes(metronome.onPlayback, metronome.onRecord);
    // The setting is text, and anything but exactly "1", an empty value included, selects the
    // wave. Channels are stored counting from 1 and passed counting from 0, so 10 becomes 9.
    if (metronome.midiOut == "1")
        m_transport->setMidiClick(metronome.channel - 1, metronome.note, metronome.volume);
    else
        m_transport->setMetronomeWave(programResourceFile(metronome.waveFile));
}

// Without a transport this does nothing at all, so no window is autostarted either. A section that
// is not present leaves the transport's own value in place.
void IKestruneSequencer::applyTransportSettings() {
    if (!m_transport) return;
    if (m_settings.advanced.present)
        m_transport->setTimerInterval(m_settings.advanced.timerInterval);
    autostartWindows();
    if (m_settings.thru.present)
        m_transport->setThruOverride(m_settings.thru.channel, m_settings.thru.velocity);
}

void IKestruneSequencer::autostartWindows() {
    const AutostartSettingsStruct& a = m_settings.autostart;
    // Each place here must match the same place in kWindowMenuItems. Without an autostart section
    // the mixer alone opens; with one whose mixer value is 0, the mixer stays closed.
    const bool open[] = {!a.present || a.mixer >= 1, a.present && a.bars >= 1,
                         a.present && a.controllers >= 1, a.present && a.sysEx >= 1};
    for (int i = 0; i < 4; ++i) {
        // Controllers and librarian open without taking the focus.
        if (open[i]) openSecondaryWindow(kWindowMenuItems[i].kind, i < 2);
    }
}

// The pointers are taken as they stand at the call, so whatever a window needs must exist before
// its context is built. The sequence, the modified flag and the colours are passed by address, so
// windows work on the main window's own data.
SecondaryWindowContext IKestruneSequencer::windowContext() {
    SecondaryWindowContext context;
    context.owner = this;
    context.wrapper = realTimeMidi();
    context.transport = m_transport.get();
    context.sequence = &m_tracks.tracks();
    context.modified = &m_modified;
    context.screenWidth = m_screenWidth;
    context.trackGrid = m_trackGrid.get();
    context.audioTrack = m_audioTrack.get();
    context.mixerRectangle = m_mixerRectangle;
    context.colors = &m_gridColors;
    context.eventLists = m_eventLists.get();
    context.soundControl = m_audioLibrary ? &m_audioLibrary->soundControl() : nullptr;
    context.transportUsers = this;
    return context;
}

// Creates the window on first use and reuses it afterwards, so its menu item is added once. If the
// registry returns nothing, the slot stays empty and a later call tries again.
bool IKestruneSequencer::openSecondaryWindow(SecondaryWindowKind kind, bool focus) {
    auto& window = m_windows[std::size_t(kind)];
    if (!window) {
        window = SecondaryWindowRegistry::create(kind, windowContext());
        if (!window) return false;
        for (const auto& entry : kWindowMenuItems)
            if (entry.kind == kind) m_menuBar->addText(entry.item, entry.text, kWindowMenu);
        // Autostart opens windows before the tracks exist: those are fitted once they do.
        if (!m_tracks.tracks().isEmpty()) {
            if (auto* mixer = dynamic_cast<IMixerWindowPart*>(window.get()))
                mixer->updateVolumeList();
            if (auto* bars = dynamic_cast<IBarsWindowPart*>(window.get())) bars->refresh();
        }
    }
    if (!focus) {
        window->frame().showWithoutActivating();
        return true;
    }
    window->frame().show();
    window->frame().activate();
    return true;
}

void IKestruneSequencer::setDivision(int ticks) {
    // The header keeps 16 bits while the transport gets the whole int, so ticks must lie between 0
    // and 65535 for the two to agree.
    sequenceHeader.division = std::uint16_t(ticks);
    if (m_transport) m_transport->setDivision(ticks);
}

void IKestruneSequencer::createSequenceAndWindows() {
    // The program-wide header, maps and texts start as a new sequence's.
    resetSequenceGlobals();
    // Follows the reset because it writes into the header that the reset has just renewed.
    setDivision(480);
    m_tracks.createEmpty(m_trackGrid.get(), realTimeMidi(), m_trackCounter);
    m_modified = 0;
    // Created before the windows below, whose contexts copy this pointer.
    m_eventLists = EventListsRegistry::create();
    m_windows[std::size_t(SecondaryWindowKind::comments)] =
        SecondaryWindowRegistry::create(SecondaryWindowKind::comments, windowContext());
    auto& trackEdit = m_windows[std::size_t(SecondaryWindowKind::trackEdit)];
    trackEdit = SecondaryWindowRegistry::create(SecondaryWindowKind::trackEdit, windowContext());
    IString patchProblem;
    std::unique_ptr<IProfile> patches = openGuardedProfile(kPatchProfileName, patchProblem);
    if (!patchProblem.isEmpty()) showProblem(patchProblem);
    buildPatchFile(*patches);
    if (auto* edit = dynamic_cast<ITrackEditWindowPart*>(trackEdit.get())) {
        const GridColorPairStruct& title = m_gridColors.pairs[GridColorSettings::title];
        edit->setColors(colorOf(title.background), colorOf(title.foreground));
        const PatchNamesSettingsStruct& names = m_settings.patchNames;
        edit->setRangeType(names.present ? names.range : 0, names.type);
    }
    // An autostarted mixer or bars window skipped its fitting in openSecondaryWindow while there
    // were no tracks; it is made up for here.
    if (auto* mixer = dynamic_cast<IMixerWindowPart*>(secondaryWindow(SecondaryWindowKind::mixer)))
        mixer->updateVolumeList();
    if (auto* bars = dynamic_cast<IBarsWindowPart*>(secondaryWindow(SecondaryWindowKind::bars)))
        bars->refresh();
    // Must exist before the audio track window is created, as windowContext would otherwise give
    // it a null track.
    m_audioTrack = std::make_unique<IAudioTrack>(0);
    if (m_transport) {
        m_transport->setAudioTrack(m_audioTrack.get());
        m_transport->setAudioRecorder(m_audioRecorder.get());
    }
    m_windows[std::size_t(SecondaryWindowKind::audioTrack)] =
        SecondaryWindowRegistry::create(SecondaryWindowKind::audioTrack, windowContext());
}

// Slots of windows that were not created are empty and skipped. The mixer and bars are refitted
// after each window has been told of the new sequence.
void IKestruneSequencer::notifySequenceReplaced() {
    for (auto& window : m_windows)
        if (window) window->sequenceReplaced();
    if (auto* mixer = dynamic_cast<IMixerWindowPart*>(secondaryWindow(SecondaryWindowKind::mixer)))
        mixer->updateVolumeList();
    if (auto* bars = dynamic_cast<IBarsWindowPart*>(secondaryWindow(SecondaryWindowKind::bars)))
        bars->refresh();
}
