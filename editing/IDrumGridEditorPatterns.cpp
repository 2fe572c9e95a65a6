// Ending, saving and opening the rhythm editor's pattern.

#include "editing/DrumGridConstants.hpp"
#include "editing/DrumPatternFile.hpp"
#include "editing/IDrumGridEditor.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "mainwin/ICellGrid.hpp"
#include "mainwin/MainWindowTexts.hpp"
#include "platform/ui/IFileDialog.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IPointer.hpp"
#include "platform/ui/IStaticText.hpp"
#include "sequence/IMidiTrack.hpp"

namespace {

void showError(IWindow* owner, const IString& text) {
    IMessageBox box(owner);
    box.setTitle(kRhythmEditorTitle);
    box.show(text, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

}  // namespace

bool IDrumGridEditor::closePattern() {
    // The pattern's copy must leave the sequence before the pattern changes.
    if (m_playing) stopPattern();
    if (m_model.isModified() && savePattern() == SaveResult::notSaved) return false;
    m_model.setModified(false);
    m_fileName = IString();
    m_model.clearPattern();
    clearGrid();
    setTitle(kRhythmEditorTitle);
    return true;
}

// notSaved when the user asked for the save and it did not happen: the pattern, its name
// and its modified flag then stay.
IDrumGridEditor::SaveResult IDrumGridEditor::savePattern() {
    IMessageBox question(this);
    question.setTitle(kRhythmEditorTitle);
    if (question.show(kSaveChangesText, IMessageBox::yesNoButton | IMessageBox::queryIcon |
                                            IMessageBox::moveable) != IMessageBox::yes)
        return SaveResult::declined;
    IString name = m_fileName;
    if (name.isEmpty()) {
        IFileDialog::Settings settings;
        settings.setTitle(kSaveDialogTitle).setFileName(kPatternFilePattern).setSaveAsDialog();
        IFileDialog dialog(IWindow::desktopWindow(), this, settings);
        if (!dialog.pressedOK()) return SaveResult::notSaved;
        name = drumPatternFileName(dialog.fileName());
    }
    if (!writeDrumPatternFile(name.str(), m_model.header(), m_model.pattern())) {
        showError(this, IString(kCantSaveText) + name);
        return SaveResult::notSaved;
    }
    m_fileName = name;
    return SaveResult::saved;
}

// The pattern stays in the window: a later question may keep the program open. After No
// it stays modified, so that closing the editor then asks again.
bool IDrumGridEditor::offerToSaveBeforeExit() {
    if (!m_model.isModified()) return true;
    const SaveResult result = savePattern();
    if (result == SaveResult::saved) {
        m_model.setModified(false);
        setTitle(IString(kRhythmEditorTitlePrefix) + m_fileName);
    }
    return result != SaveResult::notSaved;
}

void IDrumGridEditor::openDrumPattern() {
    if (!closePattern()) return;
    IFileDialog::Settings settings;
    settings.setTitle(kOpenDialogTitle).setFileName(kPatternFilePattern).setOpenDialog();
    IFileDialog dialog(IWindow::desktopWindow(), this, settings);
    if (!dialog.pressedOK()) return;
    bool read;
    {
        IWaitPointer wait;
        read = readPatternFile(dialog.fileName());
    }
    if (!read) return;
    m_fileName = dialog.fileName();
    setTitle(IString(kRhythmEditorTitlePrefix) + m_fileName);
}

bool IDrumGridEditor::readPatternFile(const IString& name) {
    DrumPatternReadStruct read = readDrumPatternFile(name.str(), m_model.pattern().trackNumber());
    if (!read.message.isEmpty()) {
        showError(this, read.message);
        return false;
    }
    read.track->attach(nullptr, m_wrapper);
    m_model.takePattern(std::move(read.track), read.header);
    m_barsLabel->setText(m_model.barsLabel());
    clearGrid();
    setupGrid();
    return true;
}
