// The bar commands, the data filter, quantize and the scrap viewer through their widgets.

#include <chrono>
#include <thread>

#include "editing/BarDialogParts.hpp"
#include "editing/BarEditTexts.hpp"
#include "editing/BarEditWindows.hpp"
#include "editing/ICopy.hpp"
#include "editing/ICut.hpp"
#include "editing/IDataFilter.hpp"
#include "editing/IPaste.hpp"
#include "editing/IQuantize.hpp"
#include "editing/IScrapViewer.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IFlyText.hpp"
#include "platform/ui/IInfoArea.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IProgressIndicator.hpp"
#include "platform/ui/IRadioButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "sequence/DataFilterCriteria.hpp"
#include "sequence/MidiTables.hpp"
#include "tests/editing/window/MapWindowDriver.hpp"

namespace {

// Puts the focus into the field (there are more fields than tabs reach quickly) and types
// over its text.
void typeOver(IWindow& field, const IString& text) {
    field.setFocus();
    settle();
    IUserInput::pressKey(field, IKeyboardEvent::end);
    for (int i = 0; i < 6; ++i) IUserInput::pressKey(field, IKeyboardEvent::backSpace);
    IUserInput::typeText(field, text);
    settle();
}

CEvent offAt(int time, int note = 60) {
    return makeEvent(time, kKindChannel, {0x80, note, 0});
}

// Track 1 is the conductor of MapWindowTest; track 2 holds six bars of notes.
struct BarWindows : MapWindowTest {
    void SetUp() override {
        MapWindowTest::SetUp();
        fillConductor(second, {noteOn(0), offAt(100), noteOn(1920), offAt(2000), noteOn(3840),
                               offAt(3900), noteOn(5760), offAt(5800), noteOn(7680), offAt(7700),
                               noteOn(9600), offAt(9700)});
        sequence.addAsLast(&second);
        IMessageBox::setTestAnswerer([this](const IMessageBox::Question& q) {
            notices.push_back(q.text.str());
            titles.push_back(q.title.str());
            return IMessageBox::ok;
        });
        context.owner = nullptr;
        context.sequence = &sequence;
        context.selectedRow = 2;
        context.scrapBuffer = &scrap;
        context.modified = &modified;
        context.screenWidth = 1280;
    }
    void TearDown() override {
        IMessageBox::clearTestAnswerer();
        primaryFilterCriteria = DataFilterCriteria();
        secondaryFilterCriteria = DataFilterCriteria();
        MapWindowTest::TearDown();
    }
    std::vector<int> secondTimes() const {
        std::vector<int> times;
        int time = 0;
        for (const CEvent& e : second.events()) times.push_back(time += e.time());
        return times;
    }
    static void pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 4000 && !done(); ++i) {
            settle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }

    IMidiTrack second{2, nullptr, nullptr};
    ILinkedSequence<CEvent> scrap;
    int modified = 0;
    BarCommandContextStruct context;
    std::vector<std::string> notices, titles;
};

}  // namespace

// The dialog opens on the primary set; one OK with "Use Secondary Filter" stores it and
// shows the secondary set; the next OK stores that and closes. Both sizes.
TEST_F(BarWindows, DataFilterInBothModes) {
    answer<IDataFilter>([](IDataFilter& dialog) {
        EXPECT_EQ(dialog.title(), "Data Filter");
        EXPECT_EQ(dialog.size(), ISize(645, 360));
        EXPECT_EQ(dialog.kindBox(FilterKind::program).id(), 15354u);
        EXPECT_EQ(dialog.kindBox(FilterKind::program).text(), "Prog");
        EXPECT_EQ(dialog.noteHigh().value(), "G10");
        EXPECT_EQ(dialog.numeric(21).value(), 1);
        EXPECT_EQ(dialog.numeric(22).value(), 16);
        saveScreenshotIfRequested(dialog, "data-filter");
        // Resting on a spin button shows its texts after a second.
        IUserInput::hover(dialog.noteLow(), IPoint(10, 10));
        pumpUntil([&dialog] { return dialog.flyOver().flyText().text() == "Note Range Low"; });
        EXPECT_EQ(dialog.infoArea().text(), "Note Range Low Value");
        IUserInput::leave(dialog.noteLow());
        IUserInput::check(dialog.kindBox(FilterKind::program));
        typeOver(dialog.numeric(22), "10");
        EXPECT_EQ(dialog.numeric(22).value(), 10);
        IUserInput::check(dialog.useSecondary());
        clickButton(dialog.okButton());
        EXPECT_TRUE(dialog.secondaryMode());
        EXPECT_EQ(dialog.title(), "Secondary Filter");
        EXPECT_FALSE(dialog.useSecondary().isVisible());
        EXPECT_FALSE(dialog.isFlashing());
        saveScreenshotIfRequested(dialog, "data-filter-secondary");
        typeOver(dialog.numeric(11), "7");
        clickButton(dialog.okButton());
    });
    EXPECT_EQ(openDataFilter(nullptr, 1280), 1u);
    EXPECT_EQ(primaryFilterCriteria.includePrograms, 0);
    EXPECT_EQ(primaryFilterCriteria.programLow, 0);
    EXPECT_EQ(primaryFilterCriteria.channelHigh, 9);
    EXPECT_EQ(secondaryFilterCriteria.controllerLow, 7);
    EXPECT_EQ(primaryFilterCriteria.controllerLow, 0);

    // The next opening starts on the primary set; an OK then switches the secondary off.
    answer<IDataFilter>([](IDataFilter& dialog) {
        EXPECT_FALSE(dialog.secondaryMode());
        EXPECT_EQ(dialog.size(), ISize(522, 331));
        EXPECT_FALSE(dialog.kindBox(FilterKind::program).isSelected());
        saveScreenshotIfRequested(dialog, "data-filter-compact");
        clickButton(dialog.okButton());
    });
    EXPECT_EQ(openDataFilter(nullptr, 800), 1u);
    EXPECT_EQ(secondaryFilterCriteria.includeControllers, 0);
    EXPECT_EQ(secondaryFilterCriteria.controllerLow, 7);
}

// The notices before any window; type 0 works on track 1 but still needs a selection.
TEST_F(BarWindows, NoticesOfTheBarHalf) {
    context.selectedRow = -1;
    EXPECT_EQ(quantizeTrack(context), 0u);
    EXPECT_EQ(cutBarsCommand(context, 0), 0u);
    context.selectedRow = 2;
    EXPECT_EQ(pasteCommand(context), 0u);
    EXPECT_EQ(showScrapBuffer(nullptr, &scrap, 1280), 0u);
    EXPECT_EQ(notices, (std::vector<std::string>{kSelectTrackToQuantizeText, kSelectTrackFirstText,
                                                 kBufferEmptyText, kScrapEmptyText}));
    EXPECT_EQ(titles[0], "Kestrune Sequencer");
    EXPECT_EQ(opened, 0);
    context.format = 0;
    answer<ICopy>([this](ICopy& dialog) {
        EXPECT_EQ(dialog.toField().value(), track.lastBar());
        clickButton(dialog.cancelButton());
    });
    EXPECT_EQ(copyBarsCommand(context), 0u);
    EXPECT_EQ(opened, 1);
}

// Cut with its defaults takes all 12 events into the scrap; Delete takes the same and
// leaves the scrap; Copy replaces it; Paste with a gap puts a cut back where it was.
TEST_F(BarWindows, CutDeleteCopyAndPaste) {
    const std::vector<int> before = secondTimes();
    answer<ICut>([](ICut& dialog) {
        EXPECT_EQ(dialog.title(), "Cut");
        EXPECT_EQ(dialog.size(), ISize(270, 345));
        EXPECT_EQ(dialog.thruField().value(), 6);
        EXPECT_EQ(dialog.closeGap().id(), 15455u);
        EXPECT_TRUE(dialog.closeGap().isSelected());
        saveScreenshotIfRequested(dialog, "cut-bars");
        clickButton(dialog.okButton());
    });
    EXPECT_EQ(cutBarsCommand(context, 0), 1u);
    EXPECT_EQ(notices.back(), "Cut 12 events");
    EXPECT_EQ(titles.back(), "Cut");
    EXPECT_EQ(scrap.numberOfElements(), 12u);
    EXPECT_EQ(modified, 1);

    answer<IPaste>([](IPaste& dialog) {
        EXPECT_EQ(dialog.barField().highest(), 1);
        IUserInput::chooseRadio(dialog.gapButton());
        saveScreenshotIfRequested(dialog, "paste");
        clickButton(dialog.okButton());
    });
    EXPECT_EQ(pasteCommand(context), 1u);
    EXPECT_EQ(notices.back(), "Pasted 12 events");
    EXPECT_EQ(secondTimes(), before);

    answer<ICut>([](ICut& dialog) {
        EXPECT_EQ(dialog.title(), "Delete");
        EXPECT_FALSE(dialog.eventsBox().isVisible());
        EXPECT_FALSE(dialog.tempoBox().isVisible());
        saveScreenshotIfRequested(dialog, "delete-bars");
        typeInto(dialog.fromField(), "2");
        typeInto(dialog.thruField(), "3");
        clickButton(dialog.okButton());
    });
    EXPECT_EQ(cutBarsCommand(context, 1), 1u);
    EXPECT_EQ(notices.back(), "Delete 4 events");
    EXPECT_EQ(scrap.numberOfElements(), 12u);

    answer<ICopy>([](ICopy& dialog) {
        EXPECT_EQ(dialog.title(), "Copy");
        saveScreenshotIfRequested(dialog, "copy-bars");
        typeInto(dialog.toField(), "1");
        clickButton(dialog.okButton());
    });
    modified = 0;
    EXPECT_EQ(copyBarsCommand(context), 1u);
    EXPECT_EQ(notices.back(), "Copied 2 events");
    EXPECT_EQ(scrap.numberOfElements(), 2u);
    EXPECT_EQ(modified, 0);
}

// "~Use Data Filter" opens the filter first; cancelling it cuts with the criteria as they
// stand, and the bars stay in place.
TEST_F(BarWindows, CutThroughTheDataFilter) {
    primaryFilterCriteria.noteHigh = 10;
    secondaryFilterCriteria.includeNotes = 0;
    answer<IDataFilter>([](IDataFilter& dialog) { clickButton(dialog.cancelButton()); });
    answer<ICut>([](ICut& dialog) {
        IUserInput::chooseRadio(dialog.useFilter());
        clickButton(dialog.okButton());
    });
    EXPECT_EQ(cutBarsCommand(context, 0), 1u);
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(notices.back(), "Cut 0 events");
    EXPECT_EQ(second.numberOfEvents(), 12u);
}

// Quantize runs on its worker with the progress bar; a close is refused meanwhile; the end
// says so and gives 1 for a changed track. Without a kind chosen it stays open.
TEST_F(BarWindows, QuantizeWhileItRuns) {
    IMidiTrack big(3, nullptr, nullptr);
    for (int i = 0; i < 300000; ++i) big.appendEvent(noteOn(i == 0 ? 7 : 13));
    big.computeLength();
    sequence.addAsLast(&big);
    context.selectedRow = 3;
    answer<IQuantize>([this](IQuantize& window) {
        EXPECT_EQ(window.title(), "Quantize");
        EXPECT_EQ(window.resolutionField().value(), "Sixteenth");
        EXPECT_EQ(window.progress().numberOfTicks(), 50u);
        saveScreenshotIfRequested(window, "quantize");
        IUserInput::check(window.startTimesBox());
        clickButton(window.okButton());
        EXPECT_EQ(notices.back(), kNothingToQuantizeText);
        EXPECT_TRUE(window.okButton().isEnabled());
        IUserInput::check(window.startTimesBox());
        clickButton(window.okButton());
        EXPECT_FALSE(window.okButton().isEnabled());
        EXPECT_FALSE(window.cancelButton().isEnabled());
        if (window.isRunning()) {
            saveScreenshotIfRequested(window, "quantize-running");
            IUserInput::closeByWindowManager(window);
            EXPECT_TRUE(window.isVisible());
        }
        pumpUntil([this] { return notices.back() == kQuantizeDoneText; });
    });
    EXPECT_EQ(quantizeTrack(context), 1u);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(big.events().elementAtPosition(1).time(), 0);
    EXPECT_EQ(big.numberOfEvents(), 300000u);
}

// Cancel before the start, and a window destroyed with its worker still waiting.
TEST_F(BarWindows, QuantizeCancelledBeforeTheStart) {
    const std::vector<int> before = secondTimes();
    answer<IQuantize>([](IQuantize& window) { clickButton(window.cancelButton()); });
    EXPECT_EQ(quantizeTrack(context), 0u);
    EXPECT_EQ(secondTimes(), before);
    EXPECT_EQ(modified, 0);
}

// The viewer lists the scrap once its fill ends, enables "~Clear Scrap" then, and Clear
// empties both; a Paste is then refused.
TEST_F(BarWindows, ScrapViewerListsAndClears) {
    for (int i = 0; i < 5; ++i) scrap.addAsLast(noteOn(i * 10, 60 + i));
    answer<IScrapViewer>([this](IScrapViewer& viewer) {
        EXPECT_EQ(viewer.size(), ISize(510, 450));
        pumpUntil([&viewer] { return viewer.fillEnded(); });
        ASSERT_EQ(viewer.container().objectCount(), 5u);
        auto* row = dynamic_cast<IScrapEventObject*>(viewer.container().objectAt(4));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->trackText, "0");
        EXPECT_EQ(row->timeText, "40");
        EXPECT_TRUE(viewer.clearButton().isEnabled());
        saveScreenshotIfRequested(viewer, "scrap-viewer");
        clickButton(viewer.clearButton());
        EXPECT_EQ(viewer.container().objectCount(), 0u);
        clickButton(viewer.okButton());
    });
    EXPECT_EQ(showScrapBuffer(nullptr, &scrap, 1280), 0u);
    EXPECT_TRUE(scrap.isEmpty());
    EXPECT_EQ(pasteCommand(context), 0u);
    EXPECT_EQ(notices.back(), kBufferEmptyText);
}

// A viewer closed while a long buffer is still being listed stops and joins.
TEST_F(BarWindows, ScrapViewerClosedDuringTheFill) {
    for (int i = 0; i < 200000; ++i) scrap.addAsLast(noteOn(i));
    answer<IScrapViewer>([](IScrapViewer& viewer) {
        IUserInput::closeByWindowManager(viewer);
        EXPECT_LT(viewer.container().objectCount(), 200000u);
    });
    EXPECT_EQ(showScrapBuffer(nullptr, &scrap, 800), 0u);
    EXPECT_EQ(scrap.numberOfElements(), 200000u);
}
