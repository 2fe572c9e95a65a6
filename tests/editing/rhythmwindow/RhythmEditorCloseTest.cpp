// The ends of rhythm editors: each deletes itself when closed, and the main window's close
// asks each editor holding a changed pattern before the program goes.

#include <sys/stat.h>

#include <filesystem>

#include "editing/DrumPatternFile.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "tests/editing/rhythmwindow/RhythmEditorFixture.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace {

constexpr const char* kSaveQuestion = "Would you like to save your changes?";

ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace

class RhythmEditorEnds : public RhythmEditorTest {
  protected:
    // The questions asked so far, by the title of the window that asked.
    std::vector<IString> questionTitles() const {
        std::vector<IString> titles;
        for (const auto& box : boxes)
            if (box.text == kSaveQuestion) titles.push_back(box.title);
        return titles;
    }
    void exitByMenu() {
        ASSERT_TRUE(IUserInput::selectMenuItem(window->menuBar(), kExitItem));
        IApplication::current().processEvents();
        IApplication::current().processEvents();
    }
    void closeMainWindow() {
        IUserInput::closeByWindowManager(*window);
        IApplication::current().processEvents();
    }
};

// Several editors open at once: each one closed is destroyed, and only that one; a close
// whose save does not happen keeps its editor; one closed while its pattern plays gives the
// sequence back first.
TEST_F(RhythmEditorEnds, EachEditorDeletesItselfWhenClosed) {
    start();
    IDrumGridEditor* first = openEditor();
    IDrumGridEditor* second = openEditor();
    IDrumGridEditor* third = openEditor();
    ASSERT_NE(third, nullptr);
    ISequence<IMidiTrack*>& sequence = window->sequence();
    const std::size_t tracks = sequence.numberOfElements();

    closeEditor(first);
    EXPECT_EQ(ended, (std::vector<IDrumGridEditor*>{first}));
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(third->isVisible());

    typeIntoStep(*second, 2, 1, "100");
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::yes; };
    IFileDialog::setTestAnswerer([](const IFileDialog::Request&) { return IFileDialog::Answer{}; });
    IUserInput::closeByWindowManager(*second);
    IApplication::current().processEvents();
    EXPECT_EQ(ended.size(), 1u);
    EXPECT_TRUE(second->isVisible());

    typeIntoStep(*third, 2, 1, "100");
    typeIntoStep(*third, 2, 32, "100");
    clickButton(*third, kDrumPlayButton);
    ASSERT_TRUE(third->isPlaying());
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    closeEditor(third);
    EXPECT_EQ(ended, (std::vector<IDrumGridEditor*>{first, third}));
    EXPECT_EQ(sequence.numberOfElements(), tracks);
    EXPECT_EQ(sequence.elementAtPosition(2)->isMuted(), 0);
    EXPECT_EQ(window->transportActivity(), TransportActivity::idle);
    EXPECT_FALSE(window->transport()->isPlaying());

    // The one left still plays; the engine's end of data reaches it alone.
    clickButton(*second, kDrumPlayButton);
    ASSERT_TRUE(waitLong([&] { return !second->isPlaying(); }));
    closeEditor(second);
    EXPECT_EQ(ended, (std::vector<IDrumGridEditor*>{first, third, second}));
    EXPECT_TRUE(window->menuBar().isItemEnabled(kRhythmItem));
}

// The main window's close, by the window manager or File > Exit, asks an editor with a
// changed pattern its own question: Yes saves (a named pattern's file replaced by a new
// one), No discards, a cancelled Save dialog or a save that cannot write keeps the program
// open with the pattern; with MIDI off alike.
TEST_F(RhythmEditorEnds, MainWindowCloseAsksEachChangedPattern) {
    enum class Dialog { cancel, name, unwritable };
    struct Case {
        const char* name;
        MidiRoad midi;
        bool byMenu;
        bool named;  // the pattern was saved under a name before
        IMessageBox::Response answer;
        Dialog dialog;
        bool closes, written;
    } cases[] = {
        {"yes, new name", MidiRoad::virtualPort, false, false, IMessageBox::yes, Dialog::name, true,
         true},
        {"yes, its name", MidiRoad::virtualPort, true, true, IMessageBox::yes, Dialog::cancel, true,
         true},
        {"no", MidiRoad::virtualPort, false, false, IMessageBox::no, Dialog::name, true, false},
        {"dialog cancelled", MidiRoad::virtualPort, true, false, IMessageBox::yes, Dialog::cancel,
         false, false},
        {"cannot write", MidiRoad::virtualPort, false, false, IMessageBox::yes, Dialog::unwritable,
         false, false},
        {"MIDI off, yes", MidiRoad::none, true, false, IMessageBox::yes, Dialog::name, true, true},
        {"MIDI off, cancelled", MidiRoad::none, false, false, IMessageBox::yes, Dialog::cancel,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryDirectory dir;
        const std::string file = dir.file("groove.dpf");
        start(c.midi);
        window->show();
        IDrumGridEditor* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        ino_t before = 0;
        if (c.named) {
            typeIntoStep(*editor, 3, 1, "90");
            boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::yes; };
            IFileDialog::setTestAnswerer([&](const IFileDialog::Request&) {
                return IFileDialog::Answer{true, file};
            });
            clickButton(*editor, kDrumCloseButton);
            IFileDialog::setTestAnswerer([&](const IFileDialog::Request&) {
                return IFileDialog::Answer{true, file};
            });
            clickButton(*editor, kDrumOpenButton);
            ASSERT_EQ(editor->fileName(), file);
            before = inodeOf(file);
        }
        typeIntoStep(*editor, 2, 1, "100");
        boxes.clear();
        boxAnswer = [&](const IMessageBox::Question& q) {
            return q.text == kSaveQuestion ? c.answer : IMessageBox::ok;
        };
        IFileDialog::setTestAnswerer([&](const IFileDialog::Request&) {
            if (c.dialog == Dialog::cancel) return IFileDialog::Answer{};
            return IFileDialog::Answer{true, c.dialog == Dialog::name ? file : dir.file("no/x")};
        });
        c.byMenu ? exitByMenu() : closeMainWindow();

        EXPECT_EQ(questionTitles(), (std::vector<IString>{"Rhythm Editor"}));
        EXPECT_EQ(!window->isVisible(), c.closes);
        EXPECT_TRUE(editor->isVisible());
        const std::size_t notes = c.named ? 4 : 2;
        EXPECT_EQ(editor->model().pattern().numberOfEvents(), notes);
        EXPECT_EQ(editor->model().isModified(), !c.written);
        if (c.written) {
            DrumPatternReadStruct read = readDrumPatternFile(file, 2);
            ASSERT_TRUE(read.track) << read.message;
            EXPECT_EQ(read.track->numberOfEvents(), notes);
            EXPECT_EQ(editor->title(), IString("Rhythm Editor - ") + file);
            if (c.named) {
                EXPECT_NE(inodeOf(file), before);
            }
            // Nothing but the file itself is left in its folder.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
        } else if (!c.named) {
            EXPECT_FALSE(std::filesystem::exists(file));
        }
        if (c.dialog == Dialog::unwritable) {
            EXPECT_EQ(boxes.back().text.indexOf("Can't save "), 1u);
        }
        if (!c.closes) {
            // The program stays, and the next close asks again.
            boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
            closeMainWindow();
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(questionTitles().size(), 2u);
        }
        window.reset();
        // The editor has let the sequence go, with MIDI on or off.
        editor->fillTrack({1, 1, 2});
        closeEditor(editor);
        rtmidiShutdown();
        IFileDialog::clearTestAnswerer();
    }
}

// The sequence's question comes first; then each changed pattern in the order its editor
// opened, an unchanged one asking nothing; the first cancelled save stops the close and the
// editors after it are not asked.
TEST_F(RhythmEditorEnds, QuestionsInTurnAndTheFirstCancelStops) {
    start();
    window->show();
    IDrumGridEditor* unchanged = openEditor();
    IDrumGridEditor* first = openEditor();
    IDrumGridEditor* second = openEditor();
    ASSERT_NE(second, nullptr);
    typeIntoStep(*first, 2, 1, "100");
    typeIntoStep(*second, 4, 1, "100");
    *window->modifiedFlag() = 1;
    boxes.clear();
    boxAnswer = [](const IMessageBox::Question& q) {
        return q.text == kSaveQuestion && q.title == "Kestrune Sequencer" ? IMessageBox::no
                                                                          : IMessageBox::yes;
    };
    IFileDialog::setTestAnswerer([](const IFileDialog::Request&) { return IFileDialog::Answer{}; });
    closeMainWindow();
    EXPECT_EQ(questionTitles(), (std::vector<IString>{"Kestrune Sequencer", "Rhythm Editor"}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(second->model().isModified());

    boxes.clear();
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    closeMainWindow();
    EXPECT_EQ(questionTitles(),
              (std::vector<IString>{"Kestrune Sequencer", "Rhythm Editor", "Rhythm Editor"}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(unchanged->model().isModified());
}

// While a pattern plays the main window is busy: its close is refused with its message and
// no pattern is asked about; after Stop the close asks.
TEST_F(RhythmEditorEnds, CloseRefusedWhileAPatternPlays) {
    start();
    window->show();
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeIntoStep(*editor, 2, 1, "100");
    typeIntoStep(*editor, 2, 32, "100");
    clickButton(*editor, kDrumPlayButton);
    ASSERT_TRUE(editor->isPlaying());
    boxes.clear();
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    closeMainWindow();
    EXPECT_TRUE(window->isVisible());
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "You must stop recording/playing before exiting program");
    EXPECT_TRUE(questionTitles().empty());
    EXPECT_TRUE(editor->isPlaying());
    clickButton(*editor, kDrumStopButton);
    closeMainWindow();
    EXPECT_EQ(questionTitles(), (std::vector<IString>{"Rhythm Editor"}));
    EXPECT_FALSE(window->isVisible());
}
