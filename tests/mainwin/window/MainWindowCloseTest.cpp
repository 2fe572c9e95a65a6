// The main window's close through the window manager and File > Exit: the settings
// written in every case, the refusal while playing, and the save question's roads.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/transport/IMidiTimerServices.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IHelpWindow.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"

namespace {

// Stands in for the System Exclusive librarian with unsaved changes.
class TestLibrarian : public ISysExWindowPart {
  public:
    TestLibrarian()
        : m_frame(15000, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 100, 80)) {}
    IFrameWindow& frame() override { return m_frame; }
    void clearMessages() override {}
    bool isModified() const override { return modified; }
    void markSaved() override { modified = false; }
    // Starts true, so a fresh librarian has unsaved changes at once. It is public so that a test
    // can read it after the close and see whether markSaved() was called.
    bool modified = true;

  private:
    IFrameWindow m_frame;
};

class MainWindowClose : public MainWindowFixture {
  protected:
    void startShown(MidiRoad midi = MidiRoad::virtualPort) {
        start(midi);
        ASSERT_TRUE(window);
        window->show();
        IApplication::current().processEvents();
    }
    // Handles the pending events before returning, so a caller can check the visibility, the
    // boxes, the files and the profile straight away.
    void closeWindow() {
        IUserInput::closeByWindowManager(*window);
        IApplication::current().processEvents();
    }
    // Counts exact matches in all that boxes holds. The count therefore grows over several closes
    // unless the test clears boxes in between.
    int boxesSaying(const char* text) const {
        int n = 0;
        for (const auto& b : boxes)
            if (b.text == text) ++n;
        return n;
    }
    std::string path(const char* name) const {
        return (std::filesystem::path(m_dir) / name).string();
    }
};

}  // namespace

// Idle and modified: each answer to the save question and what the close does then.
TEST_F(MainWindowClose, SaveQuestionRoads) {
    // The dialog value matters only where a save is tried. The "not modified" and "no" rows still
    // offer a good name (1), so a save that should not happen would leave a file and fail the
    // saved check.
    struct Case {
        const char* name;
        MidiRoad midi;
        bool modified;
        IMessageBox::Response answer;
        int dialog;  // 0 cancelled, 1 a good name, 2 a name in a missing folder
        bool closes, saved, asked;
    } cases[] = {
        {"not modified", MidiRoad::virtualPort, false, IMessageBox::yes, 1, true, false, false},
        {"yes", MidiRoad::virtualPort, true, IMessageBox::yes, 1, true, true, true},
        {"no", MidiRoad::virtualPort, true, IMessageBox::no, 1, true, false, true},
        {"save fails", MidiRoad::virtualPort, true, IMessageBox::yes, 2, false, false, true},
        {"dialog cancelled", MidiRoad::virtualPort, true, IMessageBox::yes, 0, false, false, true},
        {"MIDI off, no", MidiRoad::none, true, IMessageBox::no, 1, true, false, true},
        {"MIDI off, yes", MidiRoad::none, true, IMessageBox::yes, 1, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string saved = path("closing.mid");
        // Every case saves under the same name. A file left by the "yes" case would make a later
        // case look saved, and would be an existing file to the next save.
        std::filesystem::remove(saved);
        startShown(c.midi);
        boxes.clear();
        // Answers Yes or No only to the save question; any other box, such as the failed save's
        // message, gets Ok.
        boxAnswer = [&](const IMessageBox::Question& q) {
            return q.text == "Would you like to save your changes?" ? c.answer : IMessageBox::ok;
        };
        IFileDialog::setTestAnswerer([&](const IFileDialog::Request&) {
            IFileDialog::Answer a;
            a.ok = c.dialog != 0;
            // The folder "missing" is not created here, so a save to that name has nowhere to
            // write its file.
            a.fileName = c.dialog == 2 ? path("missing/closing.mid") : saved;
            return a;
        });
        *window->modifiedFlag() = c.modified ? 1 : 0;
        closeWindow();
        EXPECT_EQ(boxesSaying("Would you like to save your changes?"), c.asked ? 1 : 0);
        // A completed close hides the window but leaves the object alive, which is why cleanUps()
        // and size() can still be asked below.
        EXPECT_EQ(!window->isVisible(), c.closes);
        EXPECT_EQ(std::filesystem::exists(saved), c.saved);
        // Position 1 is the start of the text: the last box shown has to begin with these words,
        // after the save question came before it.
        if (c.dialog == 2) EXPECT_EQ(boxes.back().text.indexOf("Can't save "), 1u);
        // The count is 1 in the "save fails" and "dialog cancelled" cases too: the clean-up does
        // not depend on the window going away.
        EXPECT_EQ(window->cleanUps(), 1);
        IProfile profile("SEQUENCE.INI");
        EXPECT_TRUE(profile.containsKeyName("XValue", "WindowPos"));
        EXPECT_EQ(profile.integerWithKey("Width", "WindowSize"), window->size().width());
        window.reset();
        // The answer holds a reference to this round's c, so it is dropped before the loop moves
        // on.
        boxAnswer = nullptr;
    }
}

// Playing: the close is refused with its message and the settings are written, each time.
TEST_F(MainWindowClose, RefusedWhilePlaying) {
    startShown();
    IToolBarButton& play = *window->button(kPlayButton);
    IUserInput::click(play, IPoint(play.size().width() / 2, play.size().height() / 2));
    IApplication::current().processEvents();
    ASSERT_TRUE(window->transport()->isPlaying());
    // The second round shows that a refusal leaves the window able to refuse again. The boxes are
    // not cleared, so the message is counted once after round 1 and twice after round 2.
    for (int round = 1; round <= 2; ++round) {
        {
            IProfile profile("SEQUENCE.INI");
            // With the section removed first, a YValue found after the close can only have been
            // written by that close. The inner block ends this profile object before the window
            // writes.
            profile.deleteElementWithApplication("WindowPos");
        }
        closeWindow();
        EXPECT_TRUE(window->isVisible()) << round;
        EXPECT_EQ(boxesSaying("You must stop recording/playing before exiting program"), round);
        IProfile profile("SEQUENCE.INI");
        EXPECT_TRUE(profile.containsKeyName("YValue", "WindowPos")) << round;
    }
    EXPECT_TRUE(window->transport()->isPlaying());
}

// A mixer never opened leaves its keys; three history entries write File1-3 and leave
// an earlier run's higher keys.
TEST_F(MainWindowClose, MixerKeysAndHistory) {
    // As the file dialog names it: absolute, without "..".
    const std::string dir =
        (std::filesystem::weakly_canonical(KESTRUNE_TESTDATA_DIR "/midi-fq/midi") / "").string();
    if (!std::filesystem::exists(dir + "twinkle.mid")) GTEST_SKIP() << dir << " is missing";
    startShown();
    // The keys below are laid down while no main window exists, and the next start then finds them
    // as an earlier run's settings.
    window.reset();
    {
        IProfile profile("SEQUENCE.INI");
        // 77 is only a marker: the test looks for the same number after the close.
        profile.addOrReplaceElementWithKey("XValue", 77, "MixerPos");
        profile.addOrReplaceElementWithKey("File7", "/earlier.mid", "File History");
        // Keeps the mixer from opening with the window; the assertion after the start confirms it.
        profile.addOrReplaceElementWithKey("Mixer Window", 0, "Autostart");
    }
    startShown();
    ASSERT_EQ(window->secondaryWindow(SecondaryWindowKind::mixer), nullptr);
    const char* files[] = {"format-0.mid", "format-1.mid", "twinkle.mid"};
    // The history holds the names chosen in the open dialog.
    for (const char* f : files) {
        const std::string name = dir + f;
        // The name is captured by value because the answerer stays set after this round's string
        // is gone.
        IFileDialog::setTestAnswerer([name](const IFileDialog::Request&) {
            IFileDialog::Answer a;
            a.ok = true;
            a.fileName = name.c_str();
            return a;
        });
        ASSERT_TRUE(IUserInput::selectMenuItem(window->menuBar(), kOpenItem));
        IApplication::current().processEvents();
        ASSERT_EQ(window->currentFile(), IString(name.c_str())) << f;
    }
    closeWindow();
    ASSERT_FALSE(window->isVisible());
    IProfile profile("SEQUENCE.INI");
    EXPECT_EQ(profile.integerWithKey("XValue", "MixerPos"), 77);
    // The entries are numbered from 1 in the order of opening: i = 0 expects format-0.mid in
    // File1, and i = 2 expects twinkle.mid in File3.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(profile.elementWithKey("File" + IString(i + 1), "File History"),
                  IString((dir + files[i]).c_str()));
    EXPECT_EQ(profile.elementWithKey("File7", "File History"), "/earlier.mid");
    // Three files were opened, so a File4 would mean that the close wrote an empty or surplus
    // entry.
    EXPECT_FALSE(profile.containsKeyName("File4", "File History"));
}

// File > Exit asks for the window manager's close: the clean-up runs once, with MIDI off
// and idle with MIDI on.
TEST_F(MainWindowClose, ExitCleansUpOnce) {
    for (MidiRoad road : {MidiRoad::none, MidiRoad::virtualPort}) {
        startShown(road);
        ASSERT_TRUE(window->menuBar().isItemEnabled(kExitItem));
        ASSERT_TRUE(IUserInput::selectMenuItem(window->menuBar(), kExitItem));
        IApplication::current().processEvents();
        // The second pass handles events that the first one left behind. It also gives a repeated
        // close its chance to run, so that the count of 1 below proves something.
        IApplication::current().processEvents();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->cleanUps(), 1);
        window.reset();
    }
}

// The librarian's own changes ask the save question too; the save marks them saved.
TEST_F(MainWindowClose, LibrarianChangesAskToo) {
    // Does not own the librarian: the factory hands the unique_ptr on and keeps only this address,
    // which is read again after the close while the main window object still exists.
    TestLibrarian* librarian = nullptr;
    SecondaryWindowRegistry::registerFactory(SecondaryWindowKind::sysEx,
                                             [&](const SecondaryWindowContext&) {
                                                 auto made = std::make_unique<TestLibrarian>();
                                                 librarian = made.get();
                                                 return made;
                                             });
    startShown();
    ASSERT_TRUE(IUserInput::selectMenuItem(window->menuBar(), kSysExItem));
    IApplication::current().processEvents();
    // The factory refers to a local of this test, so it is taken out as soon as the librarian has
    // been made and cannot reach a later test.
    SecondaryWindowRegistry::unregisterFactory(SecondaryWindowKind::sysEx);
    ASSERT_NE(librarian, nullptr);
    // The sequence itself is unmodified, so the question below can come only from the librarian's
    // isModified().
    ASSERT_EQ(*window->modifiedFlag(), 0);
    const std::string saved = path("librarian.mid");
    boxAnswer = [](const IMessageBox::Question& q) {
        return q.text == "Would you like to save your changes?" ? IMessageBox::yes
                                                                : IMessageBox::ok;
    };
    // No file has been opened, so the save needs a name from the dialog.
    IFileDialog::setTestAnswerer([&](const IFileDialog::Request&) {
        IFileDialog::Answer a;
        a.ok = true;
        a.fileName = saved.c_str();
        return a;
    });
    closeWindow();
    EXPECT_EQ(boxesSaying("Would you like to save your changes?"), 1);
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(librarian->modified);
    EXPECT_FALSE(window->isVisible());
}

// The message loop ends with the main window, though the help window still shows.
TEST_F(MainWindowClose, LoopEndsWithTheMainWindow) {
    startShown();
    window->helpWindow().show();
    IApplication::current().processEvents();
    ASSERT_TRUE(window->helpWindow().isVisible());
    // Posted rather than sent through closeWindow(), which would handle the close before run()
    // begins; here the loop itself has to meet it.
    window->postEvent(IWindow::systemCommand, IEventData(ICommandHandler::closeCommandId));
    // Returning from run() is the main check: a loop kept alive by the visible help window would
    // never reach the lines below.
    IApplication::current().run();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->cleanUps(), 1);
}
