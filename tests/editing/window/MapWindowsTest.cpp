// The tempo and meter map windows through their widgets: rows, Add, Edit, Delete, Apply
// and Cancel, opened as the main window opens them.

#include "editing/IMeterChange.hpp"
#include "editing/IMeterMap.hpp"
#include "editing/ITempoChange.hpp"
#include "editing/ITempoMap.hpp"
#include "editing/MapWindows.hpp"
#include "editing/MeterMapRecord.hpp"
#include "editing/TempoMapRecord.hpp"
#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "tests/editing/window/MapWindowDriver.hpp"

namespace {

std::vector<std::pair<IString, IString>> tempoRowsOf(const IContainerControl& container) {
    std::vector<std::pair<IString, IString>> rows;
    for (unsigned long i = 0; i < container.objectCount(); ++i) {
        auto* record = static_cast<TempoMapRecord*>(container.objectAt(i));
        rows.push_back({record->barText, record->tempoText});
    }
    return rows;
}

std::vector<std::pair<IString, IString>> meterRowsOf(const IContainerControl& container) {
    std::vector<std::pair<IString, IString>> rows;
    for (unsigned long i = 0; i < container.objectCount(); ++i) {
        auto* record = static_cast<MeterMapRecord*>(container.objectAt(i));
        rows.push_back({record->barText, record->meterText});
    }
    return rows;
}

using Rows = std::vector<std::pair<IString, IString>>;

struct MapWindows : MapWindowTest {
    // A map window shown as a plain window, so the test drives it directly.
    template <class Window>
    std::unique_ptr<Window> shown() {
        auto window = std::make_unique<Window>(15000, IWindow::desktopWindow(), nullptr, &sequence);
        window->setAutoDeleteObject(false);
        window->initializePart();
        window->show();
        IUserInput::activate(*window);
        settle();
        return window;
    }
};

}  // namespace

// The window carries the ids, texts and columns it is built with, and one row per tempo
// event, its bar counted through the meter change.
TEST_F(MapWindows, TempoMapShowsTrackOne) {
    auto window = shown<ITempoMap>();
    EXPECT_EQ(window->title(), "Tempo Map");
    IContainerControl& rows = window->container();
    EXPECT_EQ(rows.id(), 15001u);
    EXPECT_EQ(window->applyButton().id(), 15003u);
    EXPECT_EQ(window->cancelButton().id(), 15005u);
    EXPECT_EQ(window->addButton().id(), 15006u);
    EXPECT_EQ(window->editButton().id(), 15007u);
    EXPECT_EQ(window->deleteButton().id(), 15008u);
    EXPECT_EQ(window->applyButton().text(), "~Apply");
    EXPECT_EQ(window->deleteButton().text(), "Delete");
    ASSERT_EQ(rows.columnCount(), 2u);
    EXPECT_EQ(rows.columnAt(0)->headingText(), "Bar");
    EXPECT_EQ(rows.columnAt(1)->headingText(), "Tempo ");
    EXPECT_EQ(rows.columnAt(0)->displayWidth(), 72);
    EXPECT_EQ(rows.columnAt(1)->displayWidth(), 75);
    EXPECT_EQ(tempoRowsOf(rows), (Rows{{"   1", "120"}, {"   9", "151"}}));
    EXPECT_GE(rows.size().width(), 160);
    EXPECT_GE(rows.size().height(), 205);
    saveScreenshotIfRequested(*window, "tempo-map");
}

// Add appends the default row without a dialog; Edit opens the selected row, Enter and a
// double click open the row they hit, and the dialog's OK shows the new values.
TEST_F(MapWindows, TempoMapAddAndEditThreeWays) {
    auto window = shown<ITempoMap>();
    IContainerControl& rows = window->container();
    clickButton(window->addButton());
    ASSERT_EQ(rows.objectCount(), 3u);
    EXPECT_EQ(tempoRowsOf(rows)[2], (std::pair<IString, IString>{"   1", "120"}));
    EXPECT_EQ(opened, 0);

    std::vector<std::pair<int, int>> shownValues;
    answer<ITempoChange>([&shownValues](ITempoChange& dialog) {
        shownValues.push_back({int(dialog.barField().value()), int(dialog.tempoField().value())});
        typeInto(dialog.tempoField(), std::to_string(90 + shownValues.size()).c_str());
        clickButton(dialog.okButton());
    });
    IUserInput::selectRecord(rows, *rows.objectAt(1));
    clickButton(window->editButton());
    IUserInput::pressEnterOnRecord(rows, *rows.objectAt(0));
    settle();
    IUserInput::openRecord(rows, *rows.objectAt(2));
    settle();
    EXPECT_EQ(shownValues, (std::vector<std::pair<int, int>>{{9, 151}, {1, 120}, {1, 120}}));
    EXPECT_EQ(tempoRowsOf(rows), (Rows{{"   1", "92"}, {"   9", "91"}, {"   1", "93"}}));
}

// Edit with no row selected opens nothing.
TEST_F(MapWindows, EditWithoutSelectionDoesNothing) {
    auto window = shown<ITempoMap>();
    answer<ITempoChange>([](ITempoChange& dialog) { clickButton(dialog.okButton()); });
    window->container().deselectAll();
    clickButton(window->editButton());
    EXPECT_EQ(opened, 0);
}

// Delete removes every selected row and keeps the others.
TEST_F(MapWindows, DeleteRemovesTheSelectedRows) {
    auto window = shown<ITempoMap>();
    IContainerControl& rows = window->container();
    clickButton(window->addButton());
    IUserInput::selectRecord(rows, *rows.objectAt(0));
    IUserInput::selectRecord(rows, *rows.objectAt(2), true);
    ASSERT_EQ(rows.selectedObjects().size(), 2u);
    clickButton(window->deleteButton());
    EXPECT_EQ(tempoRowsOf(rows), (Rows{{"   9", "151"}}));
}

// Apply through the main window's road replaces track 1's tempo events, rebuilds the tempo
// map and sets modified; Cancel and the window manager's close change nothing.
TEST_F(MapWindows, TempoMapApplyAndCancel) {
    const std::string before = chunkOf(track);
    for (bool byCancel : {true, false}) {
        answer<ITempoMap>([byCancel](ITempoMap& window) {
            IContainerControl& rows = window.container();
            IUserInput::selectRecord(rows, *rows.objectAt(0));
            clickButton(window.deleteButton());
            if (byCancel)
                clickButton(window.cancelButton());
            else
                IUserInput::closeByWindowManager(window);
        });
        int modified = 0;
        EXPECT_EQ(openTempoMap(nullptr, &sequence, &modified), 0u);
        EXPECT_EQ(modified, 0);
        EXPECT_EQ(chunkOf(track), before);
    }
    answer<ITempoMap>([](ITempoMap& window) {
        IContainerControl& rows = window.container();
        IUserInput::selectRecord(rows, *rows.objectAt(0));
        clickButton(window.deleteButton());
        clickButton(window.applyButton());
    });
    int modified = 0;
    EXPECT_EQ(openTempoMap(nullptr, &sequence, &modified), 1u);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(metaEventsOf(track, 0x51),
              (std::vector<PlacedBytes>{{13440, {0x51, 0x03, 0x06, 0x10, 0x27}}}));
    ASSERT_EQ(tempoMap.numberOfElements(), 1u);
    EXPECT_EQ(tempoMap.elementAtPosition(1).bar, 9);
}

// The meter map shows the note value and the bar of each time signature.
TEST_F(MapWindows, MeterMapShowsTrackOne) {
    auto window = shown<IMeterMap>();
    EXPECT_EQ(window->title(), "Meter Map");
    IContainerControl& rows = window->container();
    EXPECT_EQ(rows.id(), 15001u);
    EXPECT_EQ(rows.columnAt(1)->headingText(), "Meter");
    EXPECT_EQ(meterRowsOf(rows), (Rows{{"   1", "4/4"}, {"   5", "3/4"}}));
    saveScreenshotIfRequested(*window, "meter-map");
}

// A row edited by double click, Apply: the time signature moves to its bar's start, the
// maps are rebuilt, the current meter is bar 1's and modified is set.
TEST_F(MapWindows, MeterMapEditAndApply) {
    answer<IMeterChange>([](IMeterChange& dialog) {
        EXPECT_EQ(dialog.barField().value(), 5);
        EXPECT_EQ(dialog.numeratorField().value(), 3);
        EXPECT_EQ(dialog.denominatorField().value(), "4");
        typeInto(dialog.barField(), "3");
        typeInto(dialog.denominatorField(), "8");
        clickButton(dialog.okButton());
    });
    answer<IMeterMap>([](IMeterMap& window) {
        IContainerControl& rows = window.container();
        IUserInput::openRecord(rows, *rows.objectAt(1));
        settle();
        EXPECT_EQ(meterRowsOf(rows)[1], (std::pair<IString, IString>{"   3", "3/8"}));
        clickButton(window.applyButton());
    });
    int modified = 0;
    EXPECT_EQ(openMeterMap(nullptr, &sequence, &modified), 1u);
    EXPECT_EQ(modified, 1);
    const std::vector<PlacedBytes> expected = {{0, {0x58, 0x04, 0x04, 0x02, 0x18, 0x08}},
                                               {3840, {0x58, 0x04, 0x03, 0x03, 0x18, 0x08}}};
    EXPECT_EQ(metaEventsOf(track, 0x58), expected);
    ASSERT_EQ(meterMap.numberOfElements(), 2u);
    EXPECT_EQ(meterMap.elementAtPosition(2).bar, 3);
    EXPECT_EQ(tempoMap.elementAtPosition(2).bar, 3 + (13440 - 3840) / 720);
    EXPECT_EQ(currentMeterNumerator, 4);
    EXPECT_EQ(currentMeterDenominator, 4);
}

// Cancel on the meter map leaves track 1 and modified alone, after any edits.
TEST_F(MapWindows, MeterMapCancelChangesNothing) {
    const std::string before = chunkOf(track);
    answer<IMeterMap>([](IMeterMap& window) {
        clickButton(window.addButton());
        IContainerControl& rows = window.container();
        IUserInput::selectRecord(rows, *rows.objectAt(0));
        clickButton(window.deleteButton());
        clickButton(window.cancelButton());
    });
    int modified = 0;
    EXPECT_EQ(openMeterMap(nullptr, &sequence, &modified), 0u);
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(chunkOf(track), before);
    EXPECT_EQ(meterMap.numberOfElements(), 2u);
}
