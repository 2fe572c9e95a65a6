#pragma once
// What the wave editor's window tests share: an editor on a wave made in memory, shown
// on the offline output, and the user's ways into it.

#include <functional>
#include <memory>

#include "audio/IWaveDisplay.hpp"
#include "audio/IWaveEditor.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "tests/audio/waveedit/WaveEditTestSupport.hpp"
#include "tests/audio/window/AudioWindowDriver.hpp"

namespace waveeditorwindow {

using namespace audiowindow;

// Makes the display paint now, so that its scale follows its size.
inline void paintNow(IWindow& window) {
    windowPixel(window, IPoint(0, 0));
}

// Gives the field the focus and types the number in place of its text.
inline void typeNumber(INumericSpinButton& field, long value) {
    field.setFocus();
    settle();
    IUserInput::pressKey(field, IKeyboardEvent::end);
    for (int i = 0; i < 10; ++i) IUserInput::pressKey(field, IKeyboardEvent::backSpace);
    IUserInput::typeText(field, IString(value));
    settle();
}

class WaveEditorTest : public waveedittest::WaveEditLibrary {
  protected:
    void SetUp() override {
        WaveEditLibrary::SetUp();
        IMessageBox::setTestAnswerer([this](const IMessageBox::Question& question) {
            messages.push_back(question.text);
            return IMessageBox::ok;
        });
    }
    void TearDown() override {
        editor.reset();
        wave.reset();
        IMessageBox::clearTestAnswerer();
        WaveEditLibrary::TearDown();
    }
    IWaveEditor& open(std::unique_ptr<WaveStruct> shown, int screenWidth = 1024) {
        editor.reset();
        wave = std::move(shown);
        editor =
            std::make_unique<IWaveEditor>(16300, IWindow::desktopWindow(), nullptr, screenWidth);
        editor->initializePart();
        editor->setWave(wave.get());
        editor->setModifiedFlag(&modified);
        editor->show();
        settle();
        paintNow(editor->lowerDisplay());
        paintNow(editor->upperDisplay());
        return *editor;
    }
    void choose(unsigned long id) {
        ASSERT_TRUE(IUserInput::selectMenuItem(editor->menuBar(), id)) << id;
        settle();
    }
    // The selection typed into the spins, as the user may make it.
    void select(long start, long end) {
        typeNumber(editor->selectionStartField(), start);
        typeNumber(editor->selectionEndField(), end);
    }
    IWaveDisplay& lower() { return editor->lowerDisplay(); }
    WaveSamples leftSamples() { return IWaveEditBuffer(*wave).left; }
    WaveSamples rightSamples() { return IWaveEditBuffer(*wave).right; }

    std::unique_ptr<WaveStruct> wave;
    std::unique_ptr<IWaveEditor> editor;
    std::vector<IString> messages;
    int modified = 0;
    ModalAnswers answers;
};

}  // namespace waveeditorwindow
