// Saving a take: the file dialog, the overwrite question and the wave file.

#include <filesystem>

#include "engine/recorder/AudioRecorderTexts.hpp"
#include "engine/recorder/IAudioRecorder.hpp"
#include "engine/recorder/WaveFileWriter.hpp"
#include "platform/base/IException.hpp"
#include "platform/ui/IFileDialog.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IWindow.hpp"

void IAudioRecorder::saveTake() {
    stopRecording();
    if (!m_take) return;
    if (!m_takeStarted) {
        // Stopped before the count-off ended: nothing was recorded.
        m_take->discard();
        m_take.reset();
        return;
    }
    if (!m_writeFailure.empty()) {
        keepTake(IString(kAudioRecorderTakeIncomplete) + "\n" + m_writeFailure);
        return;
    }
    IString target;
    if (!askForWaveName(target)) {
        // Cancelled: the take stays until the next one is prepared.
        m_cancelledTake = m_take->path();
        m_take.reset();
        return;
    }
    try {
        WaveFileWriter::save(target.str(), m_settings.format(), m_take->path());
    } catch (const IException& error) {
        keepTake(IString(kAudioRecorderNotSaved) + "\n" + error.text());
        return;
    }
    m_take->discard();
    m_take.reset();
}

// The file dialog until a name is chosen that is new or may be overwritten; false on
// Cancel. The question is about the file that would really be replaced, ".wav" included.
bool IAudioRecorder::askForWaveName(IString& target) {
    IString initial;
    for (;;) {
        IFileDialog::Settings settings;
        settings.setTitle(kAudioRecorderSaveTitle).setSaveAsDialog().setFileName(initial);
        IFileDialog dialog(IWindow::desktopWindow(), m_owner, settings);
        if (!dialog.pressedOK()) return false;
        target = WaveFileWriter::waveFileName(dialog.fileName());
        std::error_code error;
        if (!std::filesystem::exists(target.str(), error)) return true;
        IMessageBox question(m_owner);
        question.setTitle(kAudioRecorderQuestionTitle);
        if (question.show(kAudioRecorderOverwriteQuestion, IMessageBox::yesNoButton) ==
            IMessageBox::yes)
            return true;
        initial = target;
    }
}

// A take that could not be saved stays on disk (past the program's end) and the user is
// told where.
void IAudioRecorder::keepTake(const IString& why) {
    std::string path = m_take->path();
    m_take.reset();
    showNotice(why + "\n" + kAudioRecorderTakeKeptAt + path);
}

void IAudioRecorder::dropCancelledTake() {
    if (m_cancelledTake.empty()) return;
    std::error_code ignored;
    std::filesystem::remove(m_cancelledTake, ignored);
    m_cancelledTake.clear();
}
