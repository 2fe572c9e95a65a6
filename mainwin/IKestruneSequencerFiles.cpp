// The File menu's commands on the main window: open (dialog, history, start argument),
// save, save as, new and close, through the plain sequence-file functions. Tracks change
// only while the transport is idle (the menu's gate); the engine is parked for the swap.

#include <array>
#include <filesystem>

#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "mainwin/DroppedFiles.hpp"
#include "mainwin/FileHistory.hpp"
#include "mainwin/FileTypeConversion.hpp"
#include "mainwin/ICellGrid.hpp"
#include "mainwin/IKestruneSequencer.hpp"
#include "mainwin/ITimeSignatureField.hpp"
#include "mainwin/MainWindowTexts.hpp"
#include "mainwin/SaveFileName.hpp"
#include "mainwin/ScopedFlag.hpp"
#include "mainwin/SequenceContents.hpp"
#include "mainwin/SequenceFileReader.hpp"
#include "mainwin/SequenceFileTexts.hpp"
#include "mainwin/SequenceFileWriter.hpp"
#include "mainwin/TrackGrid.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IDropTarget.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IFileDialog.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPointer.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "sequence/NoteNames.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

// Brings whole sequences into the main window and writes them back out. Opening reads a file into
// a separate SequenceContents, and only a successful read goes on to installContents; a new
// sequence takes the same path with contents built in memory. Installing replaces the tracks, lays
// out the grid, drops row selections and resets the transport, after which the tempo, meter and
// key fields are filled. Saving collects tracks, header, texts and librarian messages into one
// input and commits the new header type and file name only after the write succeeded. Conversion
// works on the loaded tracks and repeats the grid and transport reset when the track structure
// changes.
constexpr const char* kSequencePatterns = "*.mid;*.MID;*.ksq;*.KSQ";
constexpr const char* kOpenDialogTitle = "Open a sequence";

constexpr const char* kStandardPatterns = "*.mid;*.MID";
constexpr const char* kNativePatterns = "*.ksq;*.KSQ";

// The file dialogs start in the current file's directory.
IString dialogStart(const IString& currentFile, const char* patterns) {
    // The directory is kept with its slash: "/songs/a.mid" has its last slash at 6, so the first 7
    // characters give "/songs/" and the patterns follow. A name without a slash, or an empty one,
    // leaves the patterns alone.
    const std::string& name = currentFile.str();
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) return patterns;
    return IString(name.substr(0, slash + 1)) + patterns;
}

// The key spin's item showing the key; 0 ("C+ ") when none does.
int keySpinIndex(int key, int minor) {
    // The match is by text, so the spin's items and keySignatureName have to spell a key in
    // exactly the same way.
    const IString name = keySignatureName(key, minor);
    for (int i = 0; i < kKeySignatureNameCount; ++i)
        if (name == keySignatureNameAt(i)) return i;
    return 0;
}

}  // namespace

// The title and the current file change on every call; the history and its menu items change only
// when intoHistory is set.
void IKestruneSequencer::rememberFile(const IString& name, bool intoHistory) {
    m_currentFile = name;
    setTitle(IString(kProgramTitle) + " - " + name);
    if (!intoHistory) return;
    FileHistory history;
    std::array<IString, FileHistory::size> names;
    // FileHistory works on a copy: it is filled from m_fileHistory, updated and copied back. The
    // returned update then says which menu changes are needed, so the menu is touched after the
    // stored names are final.
    for (int i = 0; i < kHistoryEntries; ++i) names[std::size_t(i)] = m_fileHistory[i];
    history.fill(names);
    FileHistory::UpdateStruct update = history.update(name);
    for (int i = 0; i < kHistoryEntries; ++i) m_fileHistory[i] = history.entry(i);
    // The separator has to be added before the first entry to stand above it.
    if (update.addSeparator) m_menuBar->addSeparator(kFileMenu);
    if (update.addedEntry >= 0)
        m_menuBar->addText(FileHistory::itemId(update.addedEntry),
                           history.menuText(update.addedEntry), kFileMenu);
    if (update.retextAll)
        for (int i = 0; i < history.entriesInUse(); ++i) {
            // An entry in use may not have its menu item yet, so a missing one is added where an
            // existing one only gets new text.
            if (m_menuBar->hasItem(FileHistory::itemId(i)))
                m_menuBar->setText(FileHistory::itemId(i), history.menuText(i));
            else
                m_menuBar->addText(FileHistory::itemId(i), history.menuText(i), kFileMenu);
        }
}

void IKestruneSequencer::layOutGridFor(const SequenceContents& contents) {
    const int tracks = int(contents.tracks.size());
    // Format 0 shows its one track; otherwise the first track gets no row. Five tracks give 4 rows
    // and a grid size of 5, a single track gives 0 rows and a size of 1. convertSequence uses the
    // same rule, so change both together.
    const int rows = contents.header.format == 0 ? 1 : (tracks > 1 ? tracks - 1 : 0);
    m_trackGrid->clear();
    m_trackGrid->setSize(rows + 1, kTrackGridColumns);
    fillTrackGrid(*m_trackGrid, rows, m_gridColors);
}

void IKestruneSequencer::installContents(SequenceContents& contents) {
    // The event lists are told before the tracks are exchanged, and the grid gets its new size
    // before installSequence is handed it along with the tracks.
    if (m_eventLists) m_eventLists->sequenceReplaced();
    layOutGridFor(contents);
    installSequence(contents, m_tracks.tracks(), *m_audioTrack, m_trackGrid.get(), realTimeMidi());
    // Track > Add numbers its track after the ones there now.
    m_trackCounter = int(m_tracks.tracks().numberOfElements());
    m_modified = 0;
    // Row numbers refer to the old tracks, so the selection, the record row and the transport's
    // record track all go back to -1, meaning none.
    m_selectedRow = -1;
    m_recordRow = -1;
    if (m_transport) {
        m_transport->setRecordTrack(-1);
        m_transport->resetForSequence();
    }
    notifySequenceReplaced();
    // This comes last because the snapshot it takes reads the header and windows as the steps
    // above leave them.
    applyControlStates();
}

void IKestruneSequencer::showReadFields(int tempo, int numerator, int denominator, int key) {
    {
        // Setting the spin can raise the value-changed notification that makeConnections ties to
        // tempoChanged. The flag marks the change as the program's own and is dropped at the end
        // of this block, before the transport gets the tempo directly.
        ScopedFlag programsOwn(m_settingTempo);
        m_tempoSpin->spinTo(tempo);
    }
    if (m_transport) {
        m_transport->setTempo(tempo);
        m_transport->setMeter(numerator, denominator);
    }
    m_timeSignatureField->setText(IString::format("%d/%d", numerator, denominator));
    // The key argument is an index into the spin's items, as keySpinIndex returns it, not a key
    // signature value.
    m_keySpin->spinTo(static_cast<unsigned long>(key));
}

// An empty name means "ask with the dialog". The result is false when the save prompt or the
// dialog is cancelled or the read fails, and then installContents has not been reached.
bool IKestruneSequencer::openSequencerFile(const IString& given) {
    if (!promptSaveChanges()) return false;
    IString name = given;
    // Only a name chosen in the dialog goes into the history.
    const bool fromDialog = name.isEmpty();
    if (fromDialog) {
        IFileDialog::Settings settings;
        settings.setTitle(kOpenDialogTitle)
            .setFileName(dialogStart(m_currentFile, kSequencePatterns))
            .setOpenDialog();
        IFileDialog dialog(desktopWindow(), this, settings);
        if (!dialog.pressedOK()) return false;
        name = dialog.fileName();
    }
    SequenceContents contents;
    SequenceReadResult result;
    {
        // The inner block ends the wait pointer before a message about the result can be shown.
        IWaitPointer wait;
        result = loadSequenceFile(std::string(name.c_str()), contents);
    }
    if (result.code != 0) {
        showProblem(result.message);
        return false;
    }
    // The audio track window lets go of the old track's events before they are exchanged.
    emptyAudioTrack();
    // Taken before installContents, which receives the contents by non-const reference and is free
    // to change them.
    const bool audioRead = contents.hasAudioChunk;
    installContents(contents);
    int key = 0;
    // Without a key in the file the index stays 0, the spin's first item.
    if (result.hasKey) key = keySpinIndex(result.key, result.minor);
    showReadFields(result.tempo, result.numerator, result.denominator, key);
    rememberFile(name, fromDialog);
    if (audioRead) showAudioEvents();
    handOverSysEx();
    // A notice goes with a successful read, so it is shown only after the new sequence is fully in
    // place.
    if (!result.notice.isEmpty()) showProblem(result.notice);
    return true;
}

void IKestruneSequencer::emptyAudioTrack() {
    // An existing audio window clears the track itself; only without one is the track reset
    // directly. The cast of a null window gives null, so both cases share one test.
    if (auto* audio =
            dynamic_cast<IAudioTrackWindowPart*>(secondaryWindow(SecondaryWindowKind::audioTrack)))
        audio->clearAudioTrack();
    else if (m_audioTrack)
        m_audioTrack->reset();
}

void IKestruneSequencer::showAudioEvents() {
    auto* audio =
        dynamic_cast<IAudioTrackWindowPart*>(secondaryWindow(SecondaryWindowKind::audioTrack));
    if (!audio) return;
    audio->loadAudioEvents();
    openSecondaryWindow(SecondaryWindowKind::audioTrack);
}

void IKestruneSequencer::handOverSysEx() {
    auto* librarian = dynamic_cast<ISysExWindowPart*>(secondaryWindow(SecondaryWindowKind::sysEx));
    // With no messages read, an open librarian is emptied so it does not keep those of the
    // previous sequence, and none is created.
    if (globalSysExList.isEmpty()) {
        if (librarian) librarian->clearMessages();
        return;
    }
    // A librarian made here is shown without the focus; one that was there gets it.
    const bool existed = librarian != nullptr;
    if (!openSecondaryWindow(SecondaryWindowKind::sysEx, existed)) return;
    // Looked up again because the call above may just have created the window.
    librarian = dynamic_cast<ISysExWindowPart*>(secondaryWindow(SecondaryWindowKind::sysEx));
    if (!librarian) return;
    if (existed) librarian->clearMessages();
    // The librarian takes the messages out of the list it is given; the list read stays.
    ILinkedSequence<CEvent> messages = globalSysExList;
    librarian->loadFromTrack(messages);
    IMessageBox box(&librarian->frame());
    if (box.show(kSendSysExQuestionText, IMessageBox::yesNoButton | IMessageBox::defButton1 |
                                             IMessageBox::moveable) == IMessageBox::yes)
        librarian->sendAll();
}

bool IKestruneSequencer::saveSequencerFile(int saveType) {
    IString name = m_currentFile;
    // saveType 1 is Save As; a plain save also asks for a name when the sequence has none yet.
    const bool nameChosen = saveType == 1 || name.isEmpty();
    if (nameChosen) {
        IFileDialog::Settings settings;
        const bool native = sequenceHeader.id == kNativeHeaderChunkId;
        settings.setTitle(saveType == 1 ? "Save As" : "Save")
            .setSaveAsDialog()
            .setFileName(dialogStart(name, native ? kNativePatterns : kStandardPatterns));
        IFileDialog dialog(desktopWindow(), this, settings);
        if (!dialog.pressedOK()) return false;
        name = dialog.fileName();
    }
    // A copy is changed here, so a cancelled question or a failed write leaves the type of the
    // loaded sequence as it was.
    MidiFileHeader header = sequenceHeader;
    if (asksAudioQuestion(header.id, m_audioTrack->numberOfEvents())) {
        IMessageBox box(this);
        box.setTitle(kProgramTitle);
        if (box.show(kAudioQuestionText, IMessageBox::yesNoButton | IMessageBox::queryIcon |
                                             IMessageBox::moveable) == IMessageBox::yes) {
            header.id = kNativeHeaderChunkId;
            name = nativeSaveName(name);
        }
    }
    // The extension is settled before the existence test, so the name tested is the name written.
    // A plain save whose name was changed by the audio question or by this step is tested too,
    // although no dialog was shown.
    name = withTypeExtension(name, header.id);
    // Only the sequence's own file is replaced without asking.
    if ((nameChosen || name != m_currentFile) && !mayReplaceFile(name)) return false;
    SequenceWriteInput input;
    input.tracks = &m_tracks.tracks();
    input.header = header;
    input.audio = m_audioTrack.get();
    input.keyText = m_keySpin->value();
    input.comments = commentsText;
    input.copyright = copyrightText;
    auto* librarian = dynamic_cast<ISysExWindowPart*>(secondaryWindow(SecondaryWindowKind::sysEx));
    // Declared outside the test below because input.librarian points to it until storeSequenceFile
    // has returned.
    ILinkedSequence<CEvent> librarianMessages;
    if (librarian &&
        librarian->messagesToSave(librarianMessages, header.id == kNativeHeaderChunkId))
        input.librarian = &librarianMessages;
    SequenceStoreResult stored;
    {
        IWaitPointer wait;
        stored = storeSequenceFile(std::string(name.c_str()), input);
    }
    if (stored.code != 0) {
        showProblem(stored.message);
        return false;
    }
    sequenceHeader.id = header.id;
    m_modified = 0;
    if (librarian) librarian->markSaved();
    // The names are compared before rememberFile overwrites m_currentFile, so a name changed
    // without the dialog also enters the history.
    rememberFile(name, nameChosen || name != m_currentFile);
    applyControlStates();
    return true;
}

bool IKestruneSequencer::mayReplaceFile(const IString& name) {
    std::error_code error;
    // This overload reports an error by returning false instead of throwing, so only a file that
    // was found leads to the question.
    if (!std::filesystem::exists(name.str(), error)) return true;
    IMessageBox box(this);
    box.setTitle(kProgramTitle);
    return box.show(kFileExistsText, IMessageBox::yesNoButton | IMessageBox::queryIcon |
                                         IMessageBox::moveable) == IMessageBox::yes;
}

// Also serves the Close command, so closing a file leaves an empty sequence in the window.
void IKestruneSequencer::createNewSequence() {
    if (!promptSaveChanges()) return;
    SequenceContents contents =
        newSequenceContents(static_cast<unsigned short>(m_division), m_fileFormat);
    if (auto* librarian =
            dynamic_cast<ISysExWindowPart*>(secondaryWindow(SecondaryWindowKind::sysEx)))
        librarian->clearMessages();
    emptyAudioTrack();
    installContents(contents);
    // A new sequence does not loop.
    m_menuBar->checkItem(kEndlessLoopItem, false);
    if (m_transport) m_transport->setEndlessLoop(0);
    // With the name empty, the next save asks for one, and the title shows the program alone.
    m_currentFile = IString();
    setTitle(kProgramTitle);
    showReadFields(kInitialTempo, 4, 4, 0);
}

void IKestruneSequencer::openStartArgument() {
    IApplication& application = IApplication::current();
    // An empty argument must not be passed on, since openSequencerFile would take it as a request
    // for the dialog.
    if (application.argc() > 1 && !application.argv(1).isEmpty())
        openSequencerFile(application.argv(1));
}

void IKestruneSequencer::acceptDroppedFiles() {
    // Like the File menu, a drop is taken only while the transport is idle.
    auto accept = [this](const IDropTarget::Uris& uris, const std::string& type) {
        return m_activity == TransportActivity::idle && !fileToOpenFromDrop(uris, type).empty();
    };
    auto drop = [this](const IDropTarget::Uris& uris, const std::string& type) {
        // Opened once the drop has returned to the dragging program.
        m_droppedFile = fileToOpenFromDrop(uris, type).c_str();
        // The name waits in m_droppedFile until command handles this event and tests the idle
        // state once more.
        postEvent(IWindow::command, IEventData(kOpenDroppedFileCommand));
    };
    m_dropTarget = std::make_unique<IDropTarget>(*m_trackGrid, accept, drop);
}

void IKestruneSequencer::convertSequence(MenuAction action) {
    auto& tracks = m_tracks.tracks();
    // Tested before the wait pointer and the event-list call, so an empty sequence ends here with
    // only a notice.
    if (!checkForValidSequence(tracks)) {
        showNotice(kSequenceEmptyText, kProgramTitle);
        return;
    }
    IWaitPointer wait;
    if (m_eventLists) m_eventLists->sequenceReplaced();
    // Only a restructuring conversion gives new tracks; "KSeq" on format 1 keeps them.
    const bool restructures = action != MenuAction::convertNative || sequenceHeader.format == 0;
    ConversionTargetStruct target{tracks, sequenceHeader, m_currentFile};
    bool converted = false;
    if (action == MenuAction::convertType0) converted = convertToType0(target);
    if (action == MenuAction::convertType1) converted = convertToType1(target);
    if (action == MenuAction::convertNative) converted = convertToTypeM(target);
    if (!converted) return;
    if (restructures) {
        const int count = int(tracks.numberOfElements());
        // The header is read after the conversion, so the rows follow the new format.
        const int rows = sequenceHeader.format == 0 ? 1 : (count > 1 ? count - 1 : 0);
        m_trackGrid->clear();
        m_trackGrid->setSize(rows + 1, kTrackGridColumns);
        fillTrackGrid(*m_trackGrid, rows, m_gridColors);
        // Replaced tracks know neither the grid nor the MIDI wrapper until they are attached.
        for (IMidiTrack* track : tracks) track->attach(m_trackGrid.get(), realTimeMidi());
        m_trackCounter = count;
        m_selectedRow = -1;
        m_recordRow = -1;
        if (m_transport) {
            m_transport->setRecordTrack(-1);
            m_transport->resetForSequence();
        }
    }
    m_modified = 1;
    notifySequenceReplaced();
    applyControlStates();
}
