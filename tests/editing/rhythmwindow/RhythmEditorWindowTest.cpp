#include <tuple>

#include "editing/DrumPatternFile.hpp"
#include "editing/IDrumFill.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/SecondaryWindows.hpp"
#include "platform/base/IFileReplacement.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IFlyText.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/IViewPort.hpp"
#include "sequence/ProgramIdentity.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/editing/rhythmwindow/RhythmEditorFixture.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace {

std::vector<int> bytesOf(const CEvent& event) {
    std::vector<int> bytes;
    for (std::size_t i = 1; i <= event.numberOfBytes(); ++i) bytes.push_back(event.byteAt(i));
    return bytes;
}

}  // namespace

// Each use of the menu item builds another editor; an empty DRUMS.INI gets the default
// list, whose 47 names stand in rows 2-48 with their keys.
TEST_F(RhythmEditorTest, EachUseBuildsAnotherEditorWithTheDefaultNames) {
    start();
    IDrumGridEditor* first = openEditor();
    IDrumGridEditor* second = openEditor();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->title(), "Rhythm Editor");
    ICellGrid& grid = first->grid();
    EXPECT_EQ(grid.cellText(2, 1), "Acoustic Bass Drum");
    EXPECT_EQ(grid.cellData(2, 1), "35");
    EXPECT_EQ(grid.cellText(48, 1), "Open Triangle");
    EXPECT_EQ(grid.cellData(48, 1), "81");
    EXPECT_EQ(grid.cellText(1, 1), "Instrument");
    EXPECT_EQ(grid.cellText(1, 22), "1");
    EXPECT_EQ(grid.cellText(30, 21), "    |");
    EXPECT_EQ(first->barsLabel().text(), "Bars 1-2");
    closeEditor(first);
    EXPECT_TRUE(second->isVisible());
}

// The list SEQUENCE.INI names is shown in key order from row 2; the notes of a row keep
// the row's key whatever its label.
TEST_F(RhythmEditorTest, ShowsTheListSequenceIniNames) {
    start();
    {
        IProfile drums(kDrumProfileName);
        drums.addOrReplaceElementWithKey("38", "Snare", "Jazz Kit");
        drums.addOrReplaceElementWithKey("36", "Kick", "Jazz Kit");
        IProfile settings(kSettingsProfileName);
        settings.addOrReplaceElementWithKey("Default", "Jazz Kit", "Drum Grid");
    }
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    ICellGrid& grid = editor->grid();
    EXPECT_EQ(grid.cellText(2, 1), "Kick");
    EXPECT_EQ(grid.cellData(2, 1), "36");
    EXPECT_EQ(grid.cellText(3, 1), "Snare");
    EXPECT_EQ(grid.cellText(4, 1), "");
    backend->clearLog();
    IUserInput::doubleClick(grid, centreOf(grid, 3, 1));
    ASSERT_TRUE(waitLong([&] { return backend->logSize() >= 1; }, 3));
    EXPECT_EQ(backend->log()[0].bytes, (std::vector<std::uint8_t>{0x99, 38, 127}));
    typeIntoStep(*editor, 3, 1, "99");
    EXPECT_EQ(editor->model().pattern().events().elementAtPosition(1).byteAt(2), 36);
}

// Velocities typed into cells become notes; a bad one is refused with its message and an
// empty cell; a changed one keeps its note-off; the pop-up menu's Delete removes a note.
TEST_F(RhythmEditorTest, TypingAndDeletingInTheGrid) {
    start();
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeIntoStep(*editor, 2, 1, "100");
    IMidiTrack& pattern = editor->model().pattern();
    ASSERT_EQ(pattern.numberOfEvents(), 2u);
    EXPECT_EQ(bytesOf(pattern.events().elementAtPosition(1)), (std::vector<int>{0x99, 35, 100}));
    EXPECT_EQ(pattern.events().elementAtPosition(2).time(), 119);
    ICellGrid& grid = editor->grid();
    EXPECT_EQ(grid.cellText(2, 2), "100");
    IColor background;
    grid.cellBackground(background, 2, 2);
    EXPECT_EQ(background, kDrumFilledBackground);

    typeIntoStep(*editor, 3, 5, "200");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Range must be between 0 and 127");
    EXPECT_EQ(boxes.back().title, "Invalid number");
    EXPECT_EQ(grid.cellText(3, drumStepColumn(5)), "");
    EXPECT_EQ(pattern.numberOfEvents(), 2u);

    typeIntoStep(*editor, 2, 1, "80");
    EXPECT_EQ(grid.cellText(2, 2), "80");
    EXPECT_EQ(pattern.events().elementAtPosition(2).time(), 119);
    typeIntoStep(*editor, 10, 17, "64");
    ASSERT_EQ(pattern.numberOfEvents(), 4u);

    IUserInput::clickSecondButton(grid, centreOf(grid, 2, 2));
    IApplication::current().processEvents();
    ASSERT_TRUE(waitFor([&] { return editor->cellMenu()->isVisible(); }));
    ASSERT_TRUE(IUserInput::selectMenuItem(*editor->cellMenu(), kDrumDeleteItem));
    IApplication::current().processEvents();
    ASSERT_EQ(pattern.numberOfEvents(), 2u);
    EXPECT_EQ(bytesOf(pattern.events().elementAtPosition(1)), (std::vector<int>{0x99, 43, 64}));
    EXPECT_EQ(grid.cellText(2, 2), "");
    EXPECT_EQ(grid.cellText(10, drumStepColumn(17)), "64");
    EXPECT_EQ(grid.cellData(10, drumStepColumn(17)), "1");
    EXPECT_TRUE(editor->model().isModified());
}

// Every tool bar button shows its drawing, not a text; resting on one shows its fly-over
// text after the delay, and leaving hides it.
// An edit ended by a click on another cell, or by the pop-up menu opened there, enters
// the velocity into the cell that was edited, not into the one clicked.
TEST_F(RhythmEditorTest, EditEndedByAClickElsewhereEntersTheEditedCell) {
    start();
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeIntoStep(*editor, 10, 17, "64");
    ICellGrid& grid = editor->grid();
    IMidiTrack& pattern = editor->model().pattern();
    ASSERT_EQ(pattern.numberOfEvents(), 2u);

    struct Case {
        int row, step;
        bool popUp;  // the pop-up menu's click instead of a plain one
        int key, tick;
    };
    const Case cases[] = {{2, 1, false, 35, 0}, {4, 9, true, 37, 960}};
    std::size_t events = pattern.numberOfEvents();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        IUserInput::doubleClick(grid, centreOf(grid, c.row, drumStepColumn(c.step)));
        IApplication::current().processEvents();
        ASSERT_TRUE(grid.isEditing());
        IUserInput::typeText(*grid.entryField(), "100");
        const IPoint elsewhere = centreOf(grid, 10, drumStepColumn(17));
        if (c.popUp)
            IUserInput::clickSecondButton(grid, elsewhere);
        else
            IUserInput::click(grid, elsewhere);
        IApplication::current().processEvents();
        if (c.popUp && editor->cellMenu()->isVisible()) editor->cellMenu()->hide();
        events += 2;
        ASSERT_EQ(pattern.numberOfEvents(), events);
        EXPECT_EQ(grid.cellText(c.row, drumStepColumn(c.step)), "100");
        bool found = false;
        for (const CEvent& event : pattern.events())
            if (bytesOf(event) == std::vector<int>{0x99, c.key, 100}) {
                found = true;
                EXPECT_EQ(event.time(), c.tick);
            }
        EXPECT_TRUE(found);
        EXPECT_EQ(grid.cellText(10, drumStepColumn(17)), "64");
    }
}

TEST_F(RhythmEditorTest, ToolBarButtonsShowBitmapsAndFlyOverTexts) {
    start();
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    for (unsigned long id : kDrumToolBarButtons) {
        EXPECT_TRUE(editor->button(id).hasBitmap()) << id;
        EXPECT_EQ(editor->button(id).text(), "") << id;
    }
    const struct {
        unsigned long id;
        const char* text;
    } cases[] = {{kDrumNewButton, "New"}, {kDrumFillButton, "Fill"}, {kDrumMapButton, "Drum Map"}};
    for (const auto& c : cases) {
        IToolBarButton& button = editor->button(c.id);
        IUserInput::hover(button, IPoint(4, 4));
        EXPECT_EQ(editor->flyText().text(), "") << "shown before the delay";
        EXPECT_TRUE(waitFor([&] { return editor->flyText().text() == c.text; })) << c.id;
        IUserInput::leave(button);
        EXPECT_TRUE(waitFor([&] { return editor->flyText().text().isEmpty(); })) << c.id;
    }
}

// Backward at bars 1-2 answers with its message; Forward moves two bars, and a note
// entered there lands in those bars.
TEST_F(RhythmEditorTest, ForwardAndBackward) {
    start();
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    clickButton(*editor, kDrumBackwardButton);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "You have reached the beginning");
    for (int i = 0; i < 3; ++i) clickButton(*editor, kDrumForwardButton);
    EXPECT_EQ(editor->barsLabel().text(), "Bars 7-8");
    clickButton(*editor, kDrumBackwardButton);
    EXPECT_EQ(editor->barsLabel().text(), "Bars 5-6");
    typeIntoStep(*editor, 2, 32, "127");
    EXPECT_EQ(editor->model().pattern().events().elementAtPosition(1).time(), 4 * 1920 + 31 * 120);
    clickButton(*editor, kDrumBackwardButton);
    EXPECT_EQ(editor->grid().cellText(2, 40), "");
    clickButton(*editor, kDrumForwardButton);
    EXPECT_EQ(editor->grid().cellText(2, 40), "127");
}

// A double click on a name sounds its key on the output and ends it about 200 ms later.
TEST_F(RhythmEditorTest, PreviewSendsANoteAndItsNoteOff) {
    start();
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    backend->clearLog();
    IUserInput::doubleClick(editor->grid(), centreOf(editor->grid(), 5, 1));
    ASSERT_TRUE(waitLong([&] { return backend->logSize() >= 2; }, 3));
    const auto log = backend->log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].bytes, (std::vector<std::uint8_t>{0x99, 38, 127}));
    EXPECT_EQ(log[1].bytes, (std::vector<std::uint8_t>{0x89, 38, 0}));
    const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(log[1].at - log[0].at);
    EXPECT_GE(gap.count(), 150);
    EXPECT_LE(log[1].clockMs - log[0].clockMs, 260u);
    EXPECT_FALSE(editor->grid().isEditing());
}

// Play mutes every track, appends the pattern and makes the main window busy; the notes
// arrive; at the end of the data the editor stops the transport, takes the pattern out
// and gives each track its mute back, a muted one staying muted.
TEST_F(RhythmEditorTest, PlayToTheEndRestoresTheSequence) {
    start();
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeIntoStep(*editor, 2, 1, "100");
    typeIntoStep(*editor, 5, 2, "90");
    ISequence<IMidiTrack*>& sequence = window->sequence();
    const std::size_t tracks = sequence.numberOfElements();
    sequence.elementAtPosition(3)->setMute(1);
    backend->clearLog();
    clickButton(*editor, kDrumPlayButton);
    EXPECT_TRUE(editor->isPlaying());
    EXPECT_EQ(sequence.numberOfElements(), tracks + 1);
    EXPECT_EQ(sequence.elementAtPosition(2)->isMuted(), 1);
    EXPECT_EQ(window->transportActivity(), TransportActivity::playing);
    EXPECT_FALSE(window->menuBar().isItemEnabled(kRhythmItem));
    ASSERT_TRUE(waitLong([&] { return !editor->isPlaying(); }));
    const auto ons = sent(0x99);
    ASSERT_EQ(ons.size(), 2u);
    EXPECT_EQ(ons[0].bytes, (std::vector<std::uint8_t>{0x99, 35, 100}));
    EXPECT_EQ(ons[1].bytes, (std::vector<std::uint8_t>{0x99, 38, 90}));
    // One sixteenth at 120 beats per minute.
    EXPECT_NEAR(double(ons[1].clockMs - ons[0].clockMs), 125.0, 15.0);
    EXPECT_EQ(sent(0x89).size(), 2u);
    EXPECT_EQ(sequence.numberOfElements(), tracks);
    EXPECT_EQ(sequence.elementAtPosition(2)->isMuted(), 0);
    EXPECT_EQ(sequence.elementAtPosition(3)->isMuted(), 1);
    EXPECT_FALSE(window->transport()->isPlaying());
    EXPECT_FALSE(window->transport()->engine()->isRunning());
    EXPECT_EQ(window->transportActivity(), TransportActivity::idle);
    EXPECT_TRUE(window->menuBar().isItemEnabled(kRhythmItem));
    // The main window plays its own sequence again afterwards.
    clickMainButton(kPlayButton);
    EXPECT_TRUE(window->transport()->isPlaying());
    clickMainButton(kStopButton);
}

// Play is refused while the main transport plays and while another editor's pattern
// plays; Stop, the main window's Stop and New while playing all end the playback first.
TEST_F(RhythmEditorTest, PlayIsRefusedOrEndedWhileTheTransportWorks) {
    start();
    IDrumGridEditor* first = openEditor();
    IDrumGridEditor* second = openEditor();
    ASSERT_NE(second, nullptr);
    ISequence<IMidiTrack*>& sequence = window->sequence();
    const std::size_t tracks = sequence.numberOfElements();
    // Notes far apart, so that nothing ends by itself during the test.
    for (IDrumGridEditor* editor : {first, second}) {
        typeIntoStep(*editor, 2, 1, "100");
        typeIntoStep(*editor, 2, 32, "100");
    }
    clickMainButton(kPlayButton);
    clickButton(*first, kDrumPlayButton);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(sequence.numberOfElements(), tracks);
    clickMainButton(kStopButton);

    clickButton(*first, kDrumPlayButton);
    ASSERT_TRUE(first->isPlaying());
    clickButton(*second, kDrumPlayButton);
    EXPECT_FALSE(second->isPlaying());
    EXPECT_EQ(sequence.numberOfElements(), tracks + 1);
    clickButton(*first, kDrumStopButton);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(sequence.numberOfElements(), tracks);
    EXPECT_EQ(window->transportActivity(), TransportActivity::idle);

    clickButton(*second, kDrumPlayButton);
    ASSERT_TRUE(second->isPlaying());
    clickMainButton(kStopButton);
    EXPECT_FALSE(second->isPlaying());
    EXPECT_EQ(sequence.numberOfElements(), tracks);
    EXPECT_EQ(window->transportActivity(), TransportActivity::idle);
    for (std::size_t i = 1; i <= sequence.numberOfElements(); ++i)
        EXPECT_EQ(sequence.elementAtPosition(i)->isMuted(), 0) << i;

    clickButton(*first, kDrumPlayButton);
    ASSERT_TRUE(first->isPlaying());
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    clickButton(*first, kDrumNewButton);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(first->model().pattern().numberOfEvents(), 0u);
    EXPECT_EQ(sequence.numberOfElements(), tracks);
    EXPECT_FALSE(window->transport()->isPlaying());
}

// With MIDI off there is no transport: Play and Stop are greyed, the item stays
// available and the grid works.
TEST_F(RhythmEditorTest, MidiOffDisablesPlayAndStop) {
    start(MidiRoad::none);
    ASSERT_EQ(window->transport(), nullptr);
    EXPECT_TRUE(window->menuBar().isItemEnabled(kRhythmItem));
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->button(kDrumPlayButton).isEnabled());
    EXPECT_FALSE(editor->button(kDrumStopButton).isEnabled());
    EXPECT_TRUE(editor->button(kDrumFillButton).isEnabled());
    typeIntoStep(*editor, 2, 1, "100");
    EXPECT_EQ(editor->model().pattern().numberOfEvents(), 2u);
    editor->playPattern();
    EXPECT_FALSE(editor->isPlaying());
}

// In a sequence at division 96 the pattern plays at its own speed: a note a beat after the
// first comes 500 ms later; a fill places it 96 ticks after its bar's start.
TEST_F(RhythmEditorTest, SequenceAtDivision96) {
    start();
    window->setDivision(96);
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeIntoStep(*editor, 2, 1, "100");
    typeIntoStep(*editor, 2, 5, "101");
    backend->clearLog();
    clickButton(*editor, kDrumPlayButton);
    ASSERT_TRUE(waitLong([&] { return !editor->isPlaying(); }));
    const auto ons = sent(0x99);
    ASSERT_EQ(ons.size(), 2u);
    EXPECT_NEAR(double(ons[1].clockMs - ons[0].clockMs), 500.0, 20.0);

    IFrameWindow::setModalTestAnswerer([](IFrameWindow& frame) -> unsigned long {
        auto* fill = dynamic_cast<IDrumFill*>(&frame);
        if (!fill) return 0;
        EXPECT_EQ(fill->trackSpin().value(), 1);
        EXPECT_EQ(fill->toSpin().value(), 100);
        fill->trackSpin().spinTo(2);
        fill->fromSpin().spinTo(2);
        fill->toSpin().spinTo(3);
        fill->accept();
        return fill->result();
    });
    *window->modifiedFlag() = 0;
    clickButton(*editor, kDrumFillButton);
    IMidiTrack& target = *window->sequence().elementAtPosition(3);
    target.toAbsoluteTimes();
    std::vector<int> ticks;
    for (const CEvent& event : target.events())
        if (event.byteAt(1) == 0x99) ticks.push_back(event.time());
    target.toDeltaTimes();
    EXPECT_EQ(ticks, (std::vector<int>{384, 480, 768, 864}));
    EXPECT_EQ(*window->modifiedFlag(), 1);
}

// A fill while the transport plays is refused with a message and changes nothing.
TEST_F(RhythmEditorTest, FillIsRefusedWhilePlaying) {
    start();
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeIntoStep(*editor, 2, 1, "100");
    clickMainButton(kPlayButton);
    editor->fillTrack({1, 1, 4});
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "The sequence is playing: stop it before filling a track");
    EXPECT_EQ(window->sequence().elementAtPosition(2)->numberOfEvents(), 0u);
    clickMainButton(kStopButton);
    editor->fillTrack({1, 1, 4});
    EXPECT_EQ(window->sequence().elementAtPosition(2)->numberOfEvents(), 8u);
}

// An empty pattern fills nothing; a target with events is filled only after Yes, its
// own events staying.
TEST_F(RhythmEditorTest, FillAsksBeforeAddingToATrackWithEvents) {
    start();
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->fillTrack({1, 1, 4});
    EXPECT_EQ(boxes.back().text, "Pattern is empty");
    typeIntoStep(*editor, 2, 1, "100");
    editor->fillTrack({1, 1, 1});
    IMidiTrack& target = *window->sequence().elementAtPosition(2);
    ASSERT_EQ(target.numberOfEvents(), 2u);
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    editor->fillTrack({1, 2, 2});
    EXPECT_EQ(boxes.back().text, "This track has events - Do you want to overwrite?");
    EXPECT_EQ(target.numberOfEvents(), 2u);
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::yes; };
    editor->fillTrack({1, 2, 2});
    EXPECT_EQ(target.numberOfEvents(), 4u);
    EXPECT_EQ(target.lastBar(), 2);
}

// Drum Map opens the drum-map dialog modally over the editor.
// The main window's event lists hear of a fill around it, as around its own commands:
// a list of the target stops loading while the fill rewrites the track, then loads again.
TEST_F(RhythmEditorTest, FillIsAnnouncedToTheEventLists) {
    struct Lists : IEventListsPart {
        void sequenceReplaced() override {}
        void trackDeleted(const IMidiTrack*) override {}
        void trackAboutToChange(const IMidiTrack* track) override { heard("about", track); }
        void trackChanged(const IMidiTrack* track) override { heard("changed", track); }
        void setBusy(bool) override {}
        void heard(const char* what, const IMidiTrack* track) {
            // The fill's work lies between the two: the track is rewritten after "about".
            announced.emplace_back(what, track, track ? track->numberOfEvents() : 0);
        }
        std::vector<std::tuple<std::string, const IMidiTrack*, std::size_t>> announced;
    };
    Lists* lists = nullptr;
    EventListsRegistry::registerFactory([&lists] {
        auto made = std::make_unique<Lists>();
        lists = made.get();
        return made;
    });
    start();
    EventListsRegistry::registerFactory(nullptr);
    ASSERT_NE(lists, nullptr);
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeIntoStep(*editor, 2, 1, "100");
    lists->announced.clear();
    editor->fillTrack({2, 1, 2});
    const IMidiTrack* target = window->sequence().elementAtPosition(3);
    ASSERT_EQ(target->numberOfEvents(), 4u);
    using Heard = std::tuple<std::string, const IMidiTrack*, std::size_t>;
    EXPECT_EQ(lists->announced, (std::vector<Heard>{{"about", target, 0}, {"changed", target, 4}}));

    // A refused fill changes nothing and says nothing.
    lists->announced.clear();
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    editor->fillTrack({2, 1, 2});
    EXPECT_TRUE(lists->announced.empty());
}

TEST_F(RhythmEditorTest, DrumMapButtonOpensTheDialog) {
    start();
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    IString shown;
    IFrameWindow::setModalTestAnswerer([&](IFrameWindow& frame) -> unsigned long {
        shown = frame.title();
        return 0;
    });
    clickButton(*editor, kDrumMapButton);
    EXPECT_EQ(shown, "Drum Map");
}

// New on a changed pattern asks to save: a cancelled Save dialog keeps pattern and flag
// and the pattern stays; a chosen name gets ".dpf", and the file opens again.
TEST_F(RhythmEditorTest, SaveAndOpenPatternFiles) {
    start();
    TemporaryDirectory dir;
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeIntoStep(*editor, 2, 1, "100");
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::yes; };
    IFileDialog::setTestAnswerer([](const IFileDialog::Request&) { return IFileDialog::Answer{}; });
    clickButton(*editor, kDrumNewButton);
    EXPECT_EQ(editor->model().pattern().numberOfEvents(), 2u);
    EXPECT_TRUE(editor->model().isModified());
    IUserInput::closeByWindowManager(*editor);
    IApplication::current().processEvents();
    ASSERT_TRUE(editor->isVisible());  // the close asked, and the save did not happen

    const std::string chosen = dir.file("Beat");
    IFileDialog::setTestAnswerer([&](const IFileDialog::Request& request) {
        EXPECT_EQ(request.fileName, "*.dpf");
        return IFileDialog::Answer{true, chosen};
    });
    clickButton(*editor, kDrumCloseButton);
    EXPECT_EQ(editor->model().pattern().numberOfEvents(), 0u);
    EXPECT_FALSE(editor->model().isModified());
    EXPECT_EQ(editor->title(), "Rhythm Editor");
    ASSERT_TRUE(std::filesystem::exists(chosen + ".dpf"));

    IFileDialog::setTestAnswerer([&](const IFileDialog::Request& request) {
        EXPECT_EQ(request.title, "Open a drum pattern");
        return IFileDialog::Answer{true, chosen + ".dpf"};
    });
    clickButton(*editor, kDrumOpenButton);
    EXPECT_EQ(editor->title(), IString("Rhythm Editor - ") + chosen + ".dpf");
    EXPECT_EQ(editor->grid().cellText(2, 2), "100");
    EXPECT_EQ(editor->fileName(), chosen + ".dpf");

    // A save that cannot write keeps pattern, name and flag, and the close that asked.
    typeIntoStep(*editor, 3, 1, "90");
    std::filesystem::remove(chosen + ".dpf");
    std::filesystem::create_directories(chosen + ".dpf/inside");
    IUserInput::closeByWindowManager(*editor);
    IApplication::current().processEvents();
    EXPECT_EQ(boxes.back().text, IString("Can't save ") + chosen + ".dpf");
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->model().isModified());
    EXPECT_EQ(editor->fileName(), chosen + ".dpf");
    EXPECT_EQ(editor->model().pattern().numberOfEvents(), 4u);
    std::filesystem::remove_all(chosen + ".dpf");
    clickButton(*editor, kDrumClearButton);
    EXPECT_EQ(readDrumPatternFile(chosen + ".dpf", 2).track->numberOfEvents(), 4u);

    // A refused file names its fault; the editor keeps an empty pattern.
    const std::string bad = dir.file("bad.dpf");
    IFileReplacement::replaceWith(bad, std::string("KDrm\0\0\0\x07", 8));
    IFileDialog::setTestAnswerer([&](const IFileDialog::Request&) {
        return IFileDialog::Answer{true, bad};
    });
    clickButton(*editor, kDrumOpenButton);
    EXPECT_EQ(boxes.back().text, "Invalid Header Length");
    EXPECT_EQ(editor->title(), "Rhythm Editor");
    EXPECT_EQ(editor->model().pattern().numberOfEvents(), 0u);
}

// The main window going while an editor plays ends the playback first; the editor stays
// usable without transport, sequence or device.
TEST_F(RhythmEditorTest, MainWindowGoesWhileAnEditorPlays) {
    start();
    IDrumGridEditor* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    typeIntoStep(*editor, 2, 1, "100");
    typeIntoStep(*editor, 2, 32, "100");
    clickButton(*editor, kDrumPlayButton);
    ASSERT_TRUE(editor->isPlaying());
    window.reset();
    EXPECT_FALSE(editor->isPlaying());
    EXPECT_FALSE(editor->button(kDrumPlayButton).isEnabled());
    IUserInput::doubleClick(editor->grid(), centreOf(editor->grid(), 5, 1));
    typeIntoStep(*editor, 3, 2, "90");
    EXPECT_EQ(editor->model().pattern().numberOfEvents(), 6u);
    editor->fillTrack({1, 1, 2});
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    closeEditor(editor);
}

// A step column is 3.5 digits of the grid's font, a separator 20 pixels, the name column
// 105 pixels on a screen exactly 800 wide and 112 otherwise; at 800 the window stays on the
// screen and shows both bars whole, without scrolling sideways.
TEST_F(RhythmEditorTest, ColumnsAndTheWindowAt800Pixels) {
    for (int width : {1280, 800, 640}) {
        SCOPED_TRACE(width);
        IApplication::current().setScreenSizeOverride(ISize(width, width > 800 ? 1024 : 600));
        start();
        IDrumGridEditor* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        ICellGrid& grid = editor->grid();
        const IFont font(&grid);
        EXPECT_EQ(grid.cellAt(2, 1)->rect().width(), width == 800 ? 105 : 112);
        const int step = static_cast<int>(font.textWidth("8") * 3.5);
        for (int column : {2, 5, 22, 40}) EXPECT_EQ(grid.cellAt(2, column)->rect().width(), step);
        EXPECT_EQ(grid.cellAt(2, 6)->rect().width(), 20);
        if (width == 1280) EXPECT_EQ(font.pointSize(), 9u);
        if (width == 800) {
            EXPECT_GE(editor->rect().left(), 0);
            EXPECT_LE(editor->rect().right(), 800);
            EXPECT_LE(editor->viewPort().viewWindowSize().width(),
                      editor->viewPort().viewPortSize().width());
            EXPECT_LE(grid.cellAt(2, 40)->rect().right(),
                      editor->viewPort().viewPortSize().width());
            // Every name whole in its column.
            for (int row = 2; row <= 48; ++row)
                EXPECT_LE(font.textWidth(grid.cellText(row, 1)), 105) << row;
        }
        boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
        closeEditor(editor);
        window.reset();
        rtmidiShutdown();
    }
}

// Pictures: the editor with a pattern, wide and at 800 pixels, and the Drum Fill dialog.
TEST_F(RhythmEditorTest, Screenshots) {
    for (int width : {1280, 800}) {
        IApplication::current().setScreenSizeOverride(ISize(width, width == 800 ? 600 : 1024));
        start();
        IDrumGridEditor* editor = openEditor();
        ASSERT_NE(editor, nullptr);
        // Entered through the model, so that the view stays at its start.
        DrumGridModel& model = editor->model();
        for (int step : {1, 5, 9, 13, 17, 21, 25, 29})
            model.enterVelocity(3, drumStepColumn(step), "110", "");
        for (int step = 1; step <= 32; step += 2)
            model.enterVelocity(9, drumStepColumn(step), "80", "");
        for (int step : {5, 13, 21, 29}) model.enterVelocity(5, drumStepColumn(step), "100", "");
        model.enterVelocity(16, drumStepColumn(1), "127", "");
        editor->setupGrid();
        saveScreenshotIfRequested(*editor, width == 800 ? "rhythm-editor-800" : "rhythm-editor");
        if (width == 1280) {
            DrumFillRecordStruct record{32, 1, 999};
            IDrumFill fill(kDrumFillId, IWindow::desktopWindow(), editor, &record, width);
            fill.initializePart();
            fill.show();
            IApplication::current().processEvents();
            saveScreenshotIfRequested(fill, "drum-fill");
        }
        boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
        closeEditor(editor);
        window.reset();
        rtmidiShutdown();
    }
}
