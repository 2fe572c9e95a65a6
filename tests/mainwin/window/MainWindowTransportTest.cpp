// The transport controls, the grid's clicks and the engine's notices in the real main
// window, driven by real clicks and key presses.

#include <gtest/gtest.h>

#include "engine/core/EngineConstants.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "mainwin/ICellGrid.hpp"
#include "mainwin/TrackGrid.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPointer.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"

namespace {

// Turns user input and engine notices into events, lets the event loop run dry, then compares what
// the window, the transport, the sequence and the grid each say about the result. A test brings up
// a shown window first, since click positions are computed from live button sizes and cell
// rectangles. The helpers that click or post a notice also process events before they return, so
// expectations can follow them directly. State builds up within a test: a record mark, a running
// transport or a selected row carries over into the steps after it.
class MainWindowTransport : public MainWindowFixture {
  protected:
    // Shows the window and handles the pending events before returning, because the helpers below
    // take their click points from the sizes and rectangles of its controls.
    void startShown(MidiRoad midi = MidiRoad::virtualPort) {
        start(midi);
        ASSERT_TRUE(window);
        window->show();
        IApplication::current().processEvents();
    }
    // Clicks the middle of the button through the input layer instead of calling a handler, so a
    // disabled button is tested as the user meets it.
    void press(unsigned long id) {
        IToolBarButton& b = *window->button(id);
        IUserInput::click(b, IPoint(b.size().width() / 2, b.size().height() / 2));
        IApplication::current().processEvents();
    }
    // Averages opposite edges, so the result is the same whether the vertical axis grows upward or
    // downward. The rectangle is read at each call and therefore follows any change of the grid's
    // layout.
    IPoint centreOf(int row, int column) const {
        const IRectangle& r = window->trackGrid().cellAt(row, column)->rect();
        return IPoint((r.left() + r.right()) / 2, (r.bottom() + r.top()) / 2);
    }
    void clickCell(int row, int column) {
        IUserInput::click(window->trackGrid(), centreOf(row, column));
        IApplication::current().processEvents();
    }
    void doubleClickCell(int row, int column) {
        IUserInput::doubleClick(window->trackGrid(), centreOf(row, column));
        IApplication::current().processEvents();
    }
    // Posts the id as a command event, which is how these tests play the part of the engine
    // reporting to the window. The window has reacted by the time this returns.
    void notice(int id) {
        window->postEvent(IWindow::command, IEventData(static_cast<unsigned long>(id)));
        IApplication::current().processEvents();
    }
    // Takes an element position, not a grid row. In a type 1 sequence the two agree, row 7 being
    // element 7; in type 0, row 2 is element 1.
    IMidiTrack& element(int position) {
        return *window->sequence().elementAtPosition(std::size_t(position));
    }
    IColor foreground(int row, int column) {
        IColor c;
        window->trackGrid().cellForeground(c, row, column);
        return c;
    }
    IColor background(int row, int column) {
        IColor c;
        window->trackGrid().cellBackground(c, row, column);
        return c;
    }
    // Compares the whole text, so a box with even one extra character does not count. It searches
    // every box still in the list, not just the latest.
    bool sawBox(const char* text) const {
        for (const auto& b : boxes)
            if (b.text == text) return true;
        return false;
    }
};

// The tests fill this by position, so the order of the fields is part of its contract: moving one
// silently changes the meaning of each list of ones and zeros below.
struct Expected {
    bool play, stop, pause, record, audioRecord, panic, rewind, fastForward, forward, fileMenu,
        trackMenu, popUpEdit;
};

// Uses EXPECT throughout, so one run reports every control that is wrong, and the trace adds the
// state's name to each failure.
void expectControls(IKestruneSequencer& w, const Expected& e, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(w.button(kPlayButton)->isEnabled(), e.play);
    EXPECT_EQ(w.button(kStopButton)->isEnabled(), e.stop);
    EXPECT_EQ(w.button(kPauseButton)->isEnabled(), e.pause);
    EXPECT_EQ(w.button(kRecordButton)->isEnabled(), e.record);
    EXPECT_EQ(w.button(kAudioRecordingButton)->isEnabled(), e.audioRecord);
    EXPECT_EQ(w.button(kPanicButton)->isEnabled(), e.panic);
    EXPECT_EQ(w.button(kRewindButton)->isEnabled(), e.rewind);
    EXPECT_EQ(w.button(kFastForwardButton)->isEnabled(), e.fastForward);
    EXPECT_EQ(w.button(kForwardButton)->isEnabled(), e.forward);
    EXPECT_EQ(w.menuBar().isItemEnabled(kFileMenu), e.fileMenu);
    EXPECT_EQ(w.menuBar().isItemEnabled(kTrackMenu), e.trackMenu);
    EXPECT_EQ(w.popUpMenu().isItemEnabled(kEditMenu), e.popUpEdit);
}

}  // namespace

// The control sets through Play, Stop, Record MIDI, the engine's stop notice and audio
// recording: everything comes back to the idle state, and the unbuilt items stay off.
TEST_F(MainWindowTransport, ControlSetsThroughTheTransportStates) {
    startShown();
    IKestruneSequencer& w = *window;
    const Expected idle{1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Play, Stop and Pause stay on while playing; the other nine are off. Pause is on in this
    // state alone.
    const Expected playing{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // Record stays on during its own take while Play goes off. The audio take below differs from
    // this set only in its own button, which is on there.
    const Expected recordingMidi{0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0};
    const Expected recordingAudio{0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    expectControls(w, idle, "idle");
    press(kPlayButton);
    EXPECT_EQ(w.transportActivity(), TransportActivity::playing);
    EXPECT_TRUE(w.transport()->isPlaying());
    expectControls(w, playing, "playing");
    EXPECT_FALSE(w.menuBar().isItemEnabled(kAddTrackItem));
    press(kStopButton);
    EXPECT_FALSE(w.transport()->isPlaying());
    expectControls(w, idle, "after Stop");

    // A marked row is a precondition of Record; without one the press would end in a message box
    // and the window would stay idle.
    doubleClickCell(4, kTrackGridRecordColumn);
    ASSERT_EQ(w.recordRow(), 4);
    press(kRecordButton);
    EXPECT_EQ(w.transportActivity(), TransportActivity::recordingMidi);
    EXPECT_EQ(*w.modifiedFlag(), 1);
    expectControls(w, recordingMidi, "recording MIDI");
    // Stops the transport directly, not with the Stop button, so the window has not been told yet.
    // The notice that follows is then the only thing that can bring the controls back to idle.
    w.transport()->stop();
    w.transport()->stopRecording();
    notice(kNotifyEndOfData);
    expectControls(w, idle, "after the stop notice");

    press(kAudioRecordingButton);
    EXPECT_EQ(w.transportActivity(), TransportActivity::recordingAudio);
    expectControls(w, recordingAudio, "recording audio");
    press(kStopButton);
    expectControls(w, idle, "after Stop of the audio take");
    // Being idle is not enough for these two: they stay off although the rest of the idle set is
    // on again.
    EXPECT_FALSE(w.menuBar().isItemEnabled(kQuantizeItem));
    EXPECT_FALSE(w.button(kCutButton)->isEnabled());
}

// Record with no marked row says so and changes nothing.
TEST_F(MainWindowTransport, RecordNeedsAMarkedRow) {
    startShown();
    press(kRecordButton);
    EXPECT_TRUE(sawBox("You must select a track for recording"));
    EXPECT_EQ(window->transportActivity(), TransportActivity::idle);
    EXPECT_FALSE(window->transport()->isRecording());
    EXPECT_TRUE(window->button(kPlayButton)->isEnabled());
}

// MIDI off and 7018: neither Stop nor the stop notice switches on what the start switched
// off.
TEST_F(MainWindowTransport, StopNeverEnablesWhatTheStartDisabled) {
    for (MidiRoad road : {MidiRoad::none, MidiRoad::recordingOnly}) {
        SCOPED_TRACE(road == MidiRoad::none ? "MIDI off" : "7018");
        startShown(road);
        IKestruneSequencer& w = *window;
        const bool off = road == MidiRoad::none;
        // With MIDI off the Play button is disabled, so a run through Play and Stop is possible
        // only on the recording-only road. Both roads still get the stop notice.
        if (!off) {
            press(kPlayButton);
            press(kStopButton);
        }
        notice(kNotifyEndOfData);
        // Record is off on both roads, whereas Play, Panic and MIDI Thru are lost only when MIDI
        // is off altogether.
        EXPECT_FALSE(w.button(kRecordButton)->isEnabled());
        EXPECT_EQ(w.button(kPlayButton)->isEnabled(), !off);
        EXPECT_EQ(w.button(kPanicButton)->isEnabled(), !off);
        EXPECT_EQ(w.menuBar().isItemEnabled(kMidiThruItem), !off);
        EXPECT_FALSE(w.menuBar().isItemEnabled(kCopyTrackItem));
        EXPECT_TRUE(w.menuBar().isItemEnabled(kFileMenu));
        // Destroys this window before the next road starts, so that each road is judged on a newly
        // built one.
        window.reset();
    }
}

// Type 1: clicks select and restore rows; the record mark is set and cleared with the
// transport's record track; it is refused while playing, mute is not.
TEST_F(MainWindowTransport, GridClicksInType1) {
    startShown();
    IKestruneSequencer& w = *window;
    const IColor grey(131, 131, 131);
    clickCell(5, 3);
    EXPECT_EQ(w.selectedRow(), 5);
    // Selection paints columns 2 to 10 only. Columns 1 and 12 are checked afterwards to keep their
    // own background.
    for (int column = 2; column <= 10; ++column) {
        EXPECT_EQ(background(5, column), grey) << column;
        EXPECT_EQ(foreground(5, column), IColor::white) << column;
    }
    EXPECT_NE(background(5, 1), grey);
    EXPECT_NE(background(5, 12), grey);
    // Row 1 holds the titles and cannot be selected; clicking it leaves the earlier selection in
    // place.
    clickCell(1, 3);
    EXPECT_EQ(w.selectedRow(), 5);
    clickCell(7, 4);
    EXPECT_EQ(w.selectedRow(), 7);
    EXPECT_NE(background(5, 3), grey);
    EXPECT_EQ(background(7, 3), grey);

    doubleClickCell(7, kTrackGridRecordColumn);
    EXPECT_EQ(w.recordRow(), 7);
    EXPECT_EQ(w.trackGrid().cellText(7, 2), " X  ");
    EXPECT_EQ(foreground(7, 2), IColor::red);
    EXPECT_TRUE(element(7).isRecordTrack());
    // The mark lives in four places that must agree: the window's row number, the cell text, the
    // track's own flag and the transport's pointer to the track.
    EXPECT_EQ(w.transport()->recordTrack(), &element(7));
    // Moving the mark: the old row is cleared.
    doubleClickCell(9, kTrackGridRecordColumn);
    EXPECT_EQ(w.recordRow(), 9);
    EXPECT_FALSE(element(7).isRecordTrack());
    // IString counts characters from 1, so an index of 0 means that no X is left in the cell.
    EXPECT_EQ(w.trackGrid().cellText(7, 2).indexOf('X'), 0u);
    EXPECT_EQ(w.transport()->recordTrack(), &element(9));
    // A second double click on the marked row removes the mark: the row becomes -1 and the
    // transport's pointer null.
    doubleClickCell(9, kTrackGridRecordColumn);
    EXPECT_EQ(w.recordRow(), -1);
    EXPECT_FALSE(element(9).isRecordTrack());
    EXPECT_EQ(w.transport()->recordTrack(), nullptr);
    EXPECT_EQ(w.trackGrid().cellText(9, 2).indexOf('X'), 0u);
    doubleClickCell(1, kTrackGridRecordColumn);
    EXPECT_EQ(w.recordRow(), -1);

    press(kPlayButton);
    doubleClickCell(6, kTrackGridRecordColumn);
    EXPECT_EQ(w.recordRow(), -1);
    EXPECT_FALSE(element(6).isRecordTrack());
    doubleClickCell(6, kTrackGridMuteColumn);
    EXPECT_TRUE(element(6).isMuted());
    EXPECT_EQ(w.trackGrid().cellText(6, 8).indexOf('X'), 6u);
    doubleClickCell(6, kTrackGridMuteColumn);
    EXPECT_FALSE(element(6).isMuted());
    EXPECT_EQ(w.trackGrid().cellText(6, 8).indexOf('X'), 0u);
    press(kStopButton);
}

// Type 0: row 2 is the single track, element 1.
TEST_F(MainWindowTransport, GridClicksInType0) {
    const std::string file = KESTRUNE_TESTDATA_DIR "/midi-fq/midi/format-0.mid";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is missing";
    startShown();
    IKestruneSequencer& w = *window;
    ASSERT_TRUE(w.openSequencerFile(file.c_str()));
    ASSERT_EQ(sequenceHeader.format, 0);
    // Two rows are the title row and the one track. The row therefore runs one ahead of the
    // element position, and using row 2 as a position would miss the track.
    ASSERT_EQ(w.trackGrid().rowCount(), 2);
    doubleClickCell(2, kTrackGridRecordColumn);
    EXPECT_EQ(w.recordRow(), 2);
    EXPECT_TRUE(element(1).isRecordTrack());
    EXPECT_EQ(w.transport()->recordTrack(), &element(1));
    doubleClickCell(2, kTrackGridMuteColumn);
    EXPECT_TRUE(element(1).isMuted());
    EXPECT_EQ(w.trackGrid().cellText(2, 8).indexOf('X'), 6u);
}

// The engine reports the tempo already shown: the user's next change still reaches the
// transport. A tempo the engine reports from the sequence is shown, not sent back.
TEST_F(MainWindowTransport, TempoSpinAndTheEnginesTempo) {
    startShown();
    IKestruneSequencer& w = *window;
    ASSERT_EQ(w.tempoSpin().value(), 120);
    notice(kNotifyTempo);
    EXPECT_EQ(w.tempoSpin().value(), 120);
    w.tempoSpin().setFocus();
    IApplication::current().processEvents();
    IUserInput::pressKey(w.tempoSpin(), IKeyboardEvent::up);
    IApplication::current().processEvents();
    EXPECT_EQ(w.tempoSpin().value(), 121);
    EXPECT_EQ(w.transport()->tempoSetting(), 121);
    EXPECT_EQ(w.transport()->beatsPerMinute(), 121);
    // The engine takes microseconds per quarter note: 60000000 / 100 gives 600000, which is 100
    // beats per minute.
    ASSERT_TRUE(w.transport()->engine()->setTempo(60000000 / 100));
    notice(kNotifyTempo);
    EXPECT_EQ(w.tempoSpin().value(), 100);
    // The spin button now shows 100 while the setting keeps the user's 121, which proves that
    // showing the engine's tempo did not feed back as a user change.
    EXPECT_EQ(w.transport()->tempoSetting(), 121);
}

// Panic: 16 channels of all sound off, hold 2 off and 128 note-offs, in order.
TEST_F(MainWindowTransport, PanicSendsEveryNoteOff) {
    startShown();
    ASSERT_TRUE(backend);
    // Drops whatever was sent during the start, so that the count and the positions below belong
    // to Panic alone.
    backend->clearLog();
    press(kPanicButton);
    // 16 channels times 2 controllers plus 128 notes is 16 * 130 = 2080 messages. The exact size
    // is asserted next, since the loop indexes the log without checking bounds.
    ASSERT_TRUE(backend->waitForLog(2080, std::chrono::seconds(5)));
    std::vector<RtMidiLogEntry> log = backend->log();
    ASSERT_EQ(log.size(), 2080u);
    std::size_t at = 0;
    for (int channel = 0; channel < 16; ++channel) {
        // Each channel fills 130 consecutive entries. Channel 3 starts at index 390 with B3 120 0,
        // then B3 69 0, then 83 0 0 up to 83 127 0.
        EXPECT_EQ(log[at++].bytes,
                  (std::vector<std::uint8_t>{std::uint8_t(0xB0 + channel), 120, 0}));
        EXPECT_EQ(log[at++].bytes,
                  (std::vector<std::uint8_t>{std::uint8_t(0xB0 + channel), 69, 0}));
        for (int note = 0; note < 128; ++note)
            ASSERT_EQ(log[at++].bytes, (std::vector<std::uint8_t>{std::uint8_t(0x80 + channel),
                                                                  std::uint8_t(note), 0}))
                << channel << " " << note;
    }
    EXPECT_EQ(IPointer::systemPointer(), ISystemPointer::arrow);
}

// Without an output instance Panic sends nothing and leaves the pointer alone.
TEST_F(MainWindowTransport, PanicWithoutOutputDoesNothing) {
    startShown(MidiRoad::none);
    // Called directly because the Panic button is disabled with MIDI off, and a click on it would
    // never reach this code.
    window->turnOffAllNotes();
    EXPECT_EQ(IPointer::systemPointer(), ISystemPointer::arrow);
    EXPECT_EQ(window->realTimeMidi()->outputInstance(), 0u);
}

// Forward and Back at the ends of the empty sequence.
TEST_F(MainWindowTransport, ForwardAndBackAtTheEnds) {
    startShown();
    press(kBackButton);
    EXPECT_TRUE(sawBox("You have hit the beginning of the sequence"));
    press(kForwardButton);
    EXPECT_TRUE(sawBox("You have hit the end of sequence"));
}

// The metronome button flips colour and the engine's metronome.
TEST_F(MainWindowTransport, MetronomeButtonColour) {
    startShown();
    press(kMetronomeButton);
    EXPECT_EQ(window->button(kMetronomeButton)->backgroundColor(), IColor::green);
    press(kMetronomeButton);
    EXPECT_EQ(window->button(kMetronomeButton)->backgroundColor(), IColor::red);
}

// Clicks the window has not handled yet each act on their own cell.
TEST_F(MainWindowTransport, QueuedClicksKeepTheirCells) {
    startShown();
    IKestruneSequencer& w = *window;
    // Calls the input layer itself, since clickCell and doubleClickCell process events after each
    // click and would leave no queue. If the handlers looked up the latest clicked cell instead of
    // the one in their event, all three would act on row 6.
    IUserInput::doubleClick(w.trackGrid(), centreOf(4, kTrackGridRecordColumn));
    IUserInput::doubleClick(w.trackGrid(), centreOf(8, kTrackGridMuteColumn));
    IUserInput::click(w.trackGrid(), centreOf(6, 3));
    IApplication::current().processEvents();
    EXPECT_EQ(w.recordRow(), 4);
    EXPECT_TRUE(element(4).isRecordTrack());
    EXPECT_TRUE(element(8).isMuted());
    EXPECT_FALSE(element(4).isMuted());
    EXPECT_EQ(w.selectedRow(), 6);
}
