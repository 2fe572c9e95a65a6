#pragma once
// The rhythm editor's window tests: the main window built through the program's start,
// the editor opened through its menu item as the user would, and what the virtual device
// received.

#include <chrono>
#include <thread>
#include <vector>

#include "editing/DrumGridConstants.hpp"
#include "editing/IDrumGridEditor.hpp"
#include "editing/RhythmEditorRegistration.hpp"
#include "mainwin/ICellEntryField.hpp"
#include "mainwin/ICellGrid.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "resources/MainWindowIds.hpp"
#include "sequence/IMidiTrack.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"

class RhythmEditorTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        registerRhythmEditor();
        setRhythmEditorObserver([this](IDrumGridEditor* editor) { editors.push_back(editor); },
                                [this](IDrumGridEditor* editor) {
                                    ended.push_back(editor);
                                    std::erase(editors, editor);
                                });
    }
    void TearDown() override {
        setRhythmEditorObserver(nullptr);
        boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
        for (IDrumGridEditor* editor : std::vector<IDrumGridEditor*>(editors)) closeEditor(editor);
        unregisterRhythmEditor();
        MainWindowFixture::TearDown();
    }

    // Options > Rhythm Editor; the editor it built.
    IDrumGridEditor* openEditor() {
        const std::size_t before = editors.size();
        if (!IUserInput::selectMenuItem(window->menuBar(), kRhythmItem)) return nullptr;
        IApplication::current().processEvents();
        return editors.size() > before ? editors.back() : nullptr;
    }
    void closeEditor(IDrumGridEditor* editor) {
        std::erase(editors, editor);
        IUserInput::closeByWindowManager(*editor);
        IApplication::current().processEvents();
    }

    static IPoint centreOf(const ICellGrid& grid, int row, int column) {
        const IRectangle& r = grid.cellAt(row, column)->rect();
        return IPoint((r.left() + r.right()) / 2, (r.bottom() + r.top()) / 2);
    }
    // A double click on the step cell, the text typed into the field that opens, Enter.
    void typeIntoStep(IDrumGridEditor& editor, int row, int step, const IString& text) {
        ICellGrid& grid = editor.grid();
        IUserInput::doubleClick(grid, centreOf(grid, row, drumStepColumn(step)));
        IApplication::current().processEvents();
        ASSERT_TRUE(grid.isEditing());
        // The field opens with the cell's text; the user rubs it out first.
        for (std::size_t i = grid.entryField()->text().length(); i > 0; --i)
            IUserInput::pressKey(*grid.entryField(), IKeyboardEvent::backSpace);
        IUserInput::typeText(*grid.entryField(), text);
        IUserInput::pressKey(*grid.entryField(), IKeyboardEvent::newLine);
        IApplication::current().processEvents();
    }
    void clickButton(IDrumGridEditor& editor, unsigned long id) {
        IToolBarButton& button = editor.button(id);
        IUserInput::click(button, IPoint(button.size().width() / 2, button.size().height() / 2));
        IApplication::current().processEvents();
    }
    void clickMainButton(unsigned long id) {
        IToolBarButton& button = *window->button(id);
        IUserInput::click(button, IPoint(button.size().width() / 2, button.size().height() / 2));
        IApplication::current().processEvents();
    }

    template <class Condition>
    bool waitLong(Condition condition, int seconds = 6) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) return false;
            IApplication::current().processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    // The device's messages whose status is given, in order.
    std::vector<RtMidiLogEntry> sent(std::uint8_t status) const {
        std::vector<RtMidiLogEntry> out;
        for (const RtMidiLogEntry& entry : backend->log())
            if (!entry.bytes.empty() && entry.bytes[0] == status) out.push_back(entry);
        return out;
    }

    std::vector<IDrumGridEditor*> editors;  // open ones, in the order they opened
    std::vector<IDrumGridEditor*> ended;    // destroyed ones, in the order they went
};
