// The flow of the wave editor's commands: the menu's and the tool bar's edits, effects and
// generators, with their dialogs, the wait pointer and the common end.

#include <new>

#include "audio/IEffectsParameters.hpp"
#include "audio/IWaveDisplay.hpp"
#include "audio/IWaveEditor.hpp"
#include "audio/IWaveVolume.hpp"
#include "audio/WaveEditCommands.hpp"
#include "audio/WaveEditorCommands.hpp"
#include "audio/WaveEditorConstants.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IPointer.hpp"

namespace {

// Holds only while the generator commands keep consecutive ids from sine to triangle, because an
// id anywhere in that span gets the frequency dialog.
bool isGenerator(unsigned long id) {
    return id >= kWaveSineCommand && id <= kWaveTriangleCommand;
}

// Returns 0 for a button without an editing command, which toolBarCommand takes as nothing to do.
unsigned long menuIdOfButton(unsigned long buttonId) {
    switch (buttonId) {
        case kWaveCutButtonId:
            return kWaveCutCommand;
        case kWaveCopyButtonId:
            return kWaveCopyCommand;
        case kWavePasteButtonId:
            return kWavePasteCommand;
        case kWaveDeleteButtonId:
            return kWaveDeleteCommand;
        default:
            return 0;
    }
}

// The modal dialog a command asks first, with its answer in the input.
void askDialog(IWindow* editor, WaveCommandInput& input) {
    if (input.id == kWaveVolumeCommand) {
        int percent = kWaveVolumeInitialPercent;
        IWaveVolume dialog(kWaveVolumeDialogId, IWindow::desktopWindow(), editor, &percent);
        // The dialog lives on the stack, so the frame must not delete itself when it closes.
        dialog.setAutoDeleteObject(false);
        dialog.initializePart();
        // Only Ok applies the percentage; a close through the system menu is a Cancel.
        input.accepted = dialog.showModally() == 1;
        input.percent = percent;
    } else if (isGenerator(input.id)) {
        double startHz = 0.0, endHz = 0.0;
        IEffectsParameters dialog(kWaveParametersDialogId, IWindow::desktopWindow(), editor,
                                  &startHz, &endHz);
        dialog.setAutoDeleteObject(false);
        dialog.initializePart();
        input.accepted = dialog.showModally() == 1;
        input.startHz = startHz;
        input.endHz = endHz;
    }
}

}  // namespace

void IWaveEditor::menuCommand(unsigned long id) {
    runCommand(id, true, true);
}

void IWaveEditor::toolBarCommand(unsigned long buttonId) {
    const unsigned long id = menuIdOfButton(buttonId);
    // Copy alone goes without the common end, so the selection stays marked after it.
    if (id) runCommand(id, false, id != kWaveCopyCommand);
}

// Takes the selection and position from the lower display before any dialog opens, runs the
// command, then resets the editor and reports a failure.
void IWaveEditor::runCommand(unsigned long id, bool checkSelection, bool withCommonEnd) {
    WaveStruct* wave = m_voices.wave();
    if (!wave) return;
    WaveCommandInput input;
    input.id = id;
    input.start = m_lower->model().selectionStart();
    input.end = m_lower->model().selectionEnd();
    input.position = m_lower->model().position();
    // Only 0 to 0 counts as nothing selected; an empty selection elsewhere, such as 500 to 500,
    // passes on to the command.
    if (checkSelection && input.start == 0 && input.end == 0) {
        IMessageBox box(this);
        box.show(kWaveNothingSelected,
                 IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
        return;
    }
    // Declared outside the block so that it outlives the wait pointer, which is gone before a
    // message box appears.
    WaveCommandResult result;
    {
        IWaitPointer wait;
        askDialog(this, input);
        try {
            result = runWaveCommand(*wave, input, m_clipboard);
        } catch (const std::bad_alloc&) {
            // The buffer could not grow: the wave was not touched.
            result.failure = waveStoreFailedText;
        }
        // Does not depend on the result: a cancelled or failed command also clears the selection
        // and the position.
        if (withCommonEnd) commonEnd();
    }
    if (result.stored && m_modified) *m_modified = 1;
    if (!result.failure.empty()) {
        IMessageBox box(this);
        box.show(result.failure.c_str(),
                 IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
    }
}

// The order matters: the loop ranges follow the new length before the points are shown, and the
// displays are cleared before updateStatus reads their selection and position.
void IWaveEditor::commonEnd() {
    const WaveStruct* wave = m_voices.wave();
    const SampleStruct* sample = wave && wave->left ? wave->left->sample() : nullptr;
    setLoopRanges(sample ? static_cast<long>(sample->length) : 0);
    showLoopPoints();
    m_voices.attachAgain();
    clearDisplays();
    updateStatus();
}
