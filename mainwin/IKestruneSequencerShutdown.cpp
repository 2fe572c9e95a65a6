// The end of the main window: the close (the window manager's, and File > Exit, which asks
// for the same close), its settings write and save question, and the engine side's
// tear-down, which runs once.

#include "engine/recorder/IAudioRecorder.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/CloseDecision.hpp"
#include "mainwin/IKestruneSequencer.hpp"
#include "mainwin/MainWindowTexts.hpp"
#include "mainwin/RealTimeMidiSession.hpp"
#include "platform/base/IException.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/ProgramIdentity.hpp"

namespace {

void writePlacement(IProfile& profile, const IRectangle& rect, const char* position,
                    const char* size) {
    profile.addOrReplaceElementWithKey("XValue", rect.left(), position);
    profile.addOrReplaceElementWithKey("YValue", rect.bottom(), position);
    profile.addOrReplaceElementWithKey("Width", rect.width(), size);
    profile.addOrReplaceElementWithKey("Height", rect.height(), size);
}

}  // namespace

bool IKestruneSequencer::systemCommand(ICommandEvent& event) {
    if (event.commandId() != ICommandHandler::closeCommandId) return false;
    if (cleanUp()) return true;
    // The loop ends with this window, whatever other frames (the help window) still show.
    IApplication::current().exit(0);
    return false;
}

void IKestruneSequencer::requestClose() {
    postEvent(IWindow::systemCommand, IEventData(ICommandHandler::closeCommandId));
}

void IKestruneSequencer::writeCloseSettings() {
    IProfile profile(kSettingsProfileName);
    IProfile::Transaction transaction(profile);
    writePlacement(profile, rect(), "WindowPos", "WindowSize");
    if (ISecondaryWindow* mixer = secondaryWindow(SecondaryWindowKind::mixer))
        writePlacement(profile, mixer->frame().rect(), "MixerPos", "MixerSize");
    for (int i = 0; i < kHistoryEntries; ++i)
        if (!m_fileHistory[i].isEmpty())
            profile.addOrReplaceElementWithKey("File" + IString(i + 1), m_fileHistory[i],
                                               "File History");
    transaction.commit();
}

bool IKestruneSequencer::cleanUp() {
    ++m_cleanUps;
    try {
        writeCloseSettings();
    } catch (const IException& failure) {
        showProblem(failure.text());
    }
    CloseQuestionStruct decision =
        decideClose(m_midiDisabled != 0, m_activity == TransportActivity::idle, hasChanges());
    if (decision.refuseBusy) {
        showNotice(kStopBeforeExitText, kProgramTitle);
        return true;
    }
    if (decision.stopTransport) m_transport->stop();
    if (decision.askToSave && !promptSaveChanges()) return true;
    return !usersLetClose(m_transportUsers);
}

bool IKestruneSequencer::hasChanges() {
    auto* librarian = dynamic_cast<ISysExWindowPart*>(secondaryWindow(SecondaryWindowKind::sysEx));
    return m_modified != 0 || (librarian && librarian->isModified());
}

bool IKestruneSequencer::promptSaveChanges() {
    if (!hasChanges()) return true;
    IMessageBox box(this);
    box.setTitle(kProgramTitle);
    auto answer = box.show(kSaveChangesText, IMessageBox::yesNoButton | IMessageBox::queryIcon |
                                                 IMessageBox::moveable);
    if (answer != IMessageBox::yes) return closesAfterAnswer(SaveAnswer::no, SaveOutcome::saved);
    // A failed save and a cancelled dialog look alike here: nothing was written.
    const bool saved = saveSequencerFile(0);
    return closesAfterAnswer(SaveAnswer::yes, saved ? SaveOutcome::saved : SaveOutcome::failed);
}

void IKestruneSequencer::tearDownEngine() {
    if (m_teardowns++) return;
    // Transport first: it wakes and joins the engine's threads, which read the tracks.
    m_transport.reset();
    m_audioTrack.reset();
    m_tracks.clear();
    IString problem = m_realTimeMidi ? m_realTimeMidi->shutDown() : IString();
    if (!problem.isEmpty()) showProblem(problem);
    m_realTimeMidi.reset();
    m_audioRecorder.reset();
    m_audioLibrary.reset();
}
