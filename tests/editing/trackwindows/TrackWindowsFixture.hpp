/*
 * Runs a real main window for a test on a chosen MIDI setup, drives its track grid with simulated
 * double clicks, and reads back cells, tracks and sent bytes. A test calls startWith first,
 * because the helpers for the window, its tracks and its cells dereference the window built there.
 * A double click on a cell then goes through the grid's view port to the handler, which loads the
 * row into the edit window and shows it. Teardown undoes this in reverse: handler, window fixture,
 * registration.
 */
#pragma once
// The main window built with the track-editing windows registered, the virtual backend's
// log at hand, and the grid's double click wired to the Track Edit window as the main
// window's grid handler does it.

#include "editing/ITrackEdit.hpp"
#include "editing/TrackEditingRegistration.hpp"
#include "mainwin/CellGridCommands.hpp"
#include "mainwin/ICellGrid.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IUserInput.hpp"
#include "platform/ui/IViewPort.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/TrackRowColumns.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"

class DoubleClickToTrackEdit : public ICommandHandler {
  public:
    explicit DoubleClickToTrackEdit(IKestruneSequencer& window) : m_window(window) {}

  protected:
    bool command(ICommandEvent& event) override {
        if (event.commandId() != CellGridCommand::doubleClick) return false;
        auto* edit =
            dynamic_cast<ITrackEdit*>(m_window.secondaryWindow(SecondaryWindowKind::trackEdit));
        ICellGrid& grid = m_window.trackGrid();
        // Rows 0 and 1 open nothing, and the event is returned as unhandled.
        if (!edit || grid.currentRow() < 2) return false;
        edit->setParams(grid.currentRow(), grid.currentColumn());
        edit->show();
        return true;
    }

  private:
    IKestruneSequencer& m_window;
};

class TrackWindowsFixture : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        registerTrackEditing();
    }
    void TearDown() override {
        // The window is null if a test never reached its construction. The handler is detached
        // before it is destroyed, so the view port is not left with a dangling one.
        if (m_doubleClicks && window)
            m_doubleClicks->stopHandlingEventsFor(&window->gridViewPort());
        m_doubleClicks.reset();
        MainWindowFixture::TearDown();
        unregisterTrackEditing();
    }

    void startWith(MidiRoad midi) {
        rtmidiShutdown();
        setenv("KESTRUNE_AUDIO", "null", 1);
        if (midi == MidiRoad::none) {
            setenv("KESTRUNE_MIDI", "none", 1);
        } else {
            setenv("KESTRUNE_MIDI", "virtual", 1);
            auto made = std::make_unique<RtMidiVirtualBackend>();
            // The raw pointer is taken before the move, which leaves made empty. With
            // MidiRoad::none it stays null and sent() gives an empty list.
            backend = made.get();
            // A failed assertion leaves only this helper, not the test that called it, so tests
            // check the window or backend again before using it.
            ASSERT_EQ(rtmidiInstallBackend(std::move(made)), 0);
        }
        window = constructMainWindow();
        ASSERT_TRUE(window);
        window->show();
        IApplication::current().processEvents();
        m_doubleClicks = std::make_unique<DoubleClickToTrackEdit>(*window);
        m_doubleClicks->handleEventsFor(&window->gridViewPort());
    }

    ITrackEdit* edit() const {
        return dynamic_cast<ITrackEdit*>(window->secondaryWindow(SecondaryWindowKind::trackEdit));
    }
    // The position counts one ahead of the shown track number: track(5) is number 4.
    IMidiTrack& track(int element) { return *window->sequence().elementAtPosition(element); }
    IString cell(int row, int column) const { return window->trackGrid().cellText(row, column); }
    static IPoint centreOf(const IWindow& control) {
        return IPoint(control.size().width() / 2, control.size().height() / 2);
    }
    void doubleClickRow(int row, int column) {
        const IRectangle& r = window->trackGrid().cellAt(row, column)->rect();
        IUserInput::doubleClick(window->trackGrid(),
                                IPoint((r.left() + r.right()) / 2, (r.bottom() + r.top()) / 2));
        IApplication::current().processEvents();
    }
    // What the virtual port was sent since the start, each message's bytes.
    std::vector<std::vector<std::uint8_t>> sent() const {
        // Copies the whole log, so a test after one edit's messages clears the log before that
        // edit.
        std::vector<std::vector<std::uint8_t>> out;
        if (backend)
            for (const RtMidiLogEntry& entry : backend->log()) out.push_back(entry.bytes);
        return out;
    }

    RtMidiVirtualBackend* backend = nullptr;
    std::unique_ptr<DoubleClickToTrackEdit> m_doubleClicks;
};
