// The main window with the program's own windows, by real clicks and the dialog and
// message-box hooks: a file read hands its System Exclusive messages to the librarian and
// its audio chunk to the audio track window; New and a read empty the audio track; the
// transport's start and stop reach the windows that change tracks; the event lists live
// in one keeper that hears of replaced, deleted and changed tracks.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "audio/IVisualAudioTrack.hpp"
#include "editing/ITrackEdit.hpp"
#include "engine/core/ClockInstants.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/ICellGrid.hpp"
#include "mainwin/MainWindowTexts.hpp"
#include "platform/audiodev/AudioDevice.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "program/ProgramWindows.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "sequence/TrackRowColumns.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"
#include "tests/sequence/EventBuilders.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "views/EventListTexts.hpp"
#include "views/IColumnListBox.hpp"
#include "views/IEventList.hpp"
#include "views/ISysExWindow.hpp"
#include "views/MainWindowEventLists.hpp"
#include "views/SysExLibrarianTexts.hpp"

namespace {

const std::string kFixtures = std::string(KESTRUNE_SOURCE_DIR) + "/tests/fixtures/";

// A mono 16-bit wave of n frames: a ramp from base, so no frame is silent.
void writeWave(const std::string& path, std::uint32_t frames, std::uint32_t rate = 22050,
               std::uint16_t base = 1000) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.put(char(v & 0xFF));
        out.put(char(v >> 8));
    };
    out.write("RIFF", 4);
    u32(36 + frames * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) u16(std::uint16_t(base + i % 1000));
}

class MainWindowHooks : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        registerProgramWindows();
        IFileDialog::setTestAnswerer([this](const IFileDialog::Request&) {
            return IFileDialog::Answer{!nextFile.empty(), IString(nextFile)};
        });
    }
    void startShown() {
        start();
        ASSERT_TRUE(window);
        window->show();
        settle();
    }
    static void settle() { IApplication::current().processEvents(); }
    bool choose(unsigned long id) {
        const bool found = IUserInput::selectMenuItem(window->menuBar(), id);
        settle();
        return found;
    }
    void press(IWindow& button) {
        IUserInput::click(button, IPoint(button.size().width() / 2, button.size().height() / 2));
        settle();
    }
    void press(unsigned long id) { press(*window->button(id)); }
    void openThroughDialog(const std::string& file) {
        nextFile = file;
        ASSERT_TRUE(choose(kOpenItem));
    }
    IPoint cellCentre(int row, int column) const {
        const IRectangle& r = window->trackGrid().cellAt(row, column)->rect();
        return IPoint((r.left() + r.right()) / 2, (r.bottom() + r.top()) / 2);
    }
    void clickRow(int row) {
        IUserInput::click(window->trackGrid(), cellCentre(row, 3));
        settle();
    }
    void doubleClickCell(int row, int column) {
        IUserInput::doubleClick(window->trackGrid(), cellCentre(row, column));
        settle();
    }
    ISysExWindow* librarian() const {
        return dynamic_cast<ISysExWindow*>(window->secondaryWindow(SecondaryWindowKind::sysEx));
    }
    IVisualAudioTrack* audioWindow() const {
        return dynamic_cast<IVisualAudioTrack*>(
            window->secondaryWindow(SecondaryWindowKind::audioTrack));
    }
    EventListSet& lists() const {
        return dynamic_cast<MainWindowEventLists&>(*window->eventLists()).set();
    }
    // The System Exclusive messages the virtual device received.
    std::vector<std::vector<std::uint8_t>> sysExSent() const {
        std::vector<std::vector<std::uint8_t>> sent;
        for (const RtMidiLogEntry& entry : backend->log())
            if (!entry.bytes.empty() && entry.bytes.front() == 0xF0) sent.push_back(entry.bytes);
        return sent;
    }
    std::size_t questionsAsked(const char* text) const {
        std::size_t n = 0;
        for (const auto& box : boxes)
            if (box.text == text) ++n;
        return n;
    }

    std::string nextFile;
    TemporaryDirectory directory{"kestrune-hooks"};
};

const std::vector<std::vector<std::uint8_t>> kFixtureSysEx = {
    {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}, {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}};
constexpr char kSendQuestion[] = "Would you like to send these sys-ex messages now?";

}  // namespace

// A file with SysEx makes the librarian (shown, its Window item added), fills it and asks,
// titled like the librarian; Yes sends them all. Read again into the existing librarian,
// the list is replaced, not added to, and No sends nothing. A file without SysEx asks
// nothing and empties the librarian.
TEST_F(MainWindowHooks, FileReadFillsTheLibrarian) {
    startShown();
    ASSERT_EQ(librarian(), nullptr);
    std::vector<IMessageBox::Question> asked;
    IMessageBox::Response answer = IMessageBox::yes;
    boxAnswer = [&](const IMessageBox::Question& q) {
        if (q.text == kSendQuestion) asked.push_back(q);
        return q.text == kSendQuestion ? answer : IMessageBox::ok;
    };
    openThroughDialog(kFixtures + "sysex_f0.mid");
    ASSERT_NE(librarian(), nullptr);
    EXPECT_TRUE(librarian()->isVisible());
    EXPECT_FALSE(librarian()->isActive());  // made by the read: shown without the focus
    EXPECT_TRUE(window->menuBar().hasItem(kSysExItem));
    ASSERT_EQ(librarian()->library().messages().size(), 2u);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, IString(librarian()->title()));
    EXPECT_EQ(asked[0].style & 0x000F, unsigned(IMessageBox::yesNoButton));
    EXPECT_FALSE(librarian()->modified());
    ASSERT_TRUE(waitFor([&] { return sysExSent().size() == 2; }));
    EXPECT_EQ(sysExSent(), kFixtureSysEx);

    // A librarian that was there gets the focus.
    answer = IMessageBox::no;
    IUserInput::activate(*window);
    openThroughDialog(kFixtures + "sysex_f0.mid");
    EXPECT_TRUE(librarian()->isActive());
    EXPECT_EQ(librarian()->library().messages().size(), 2u);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(sysExSent().size(), 2u);

    openThroughDialog(kFixtures + "running_status.mid");
    EXPECT_TRUE(librarian()->library().messages().empty());
    EXPECT_EQ(asked.size(), 2u);
}

// With MIDI off, Options > System Exclusive stays greyed, but the librarian a file read made
// comes back through its ~Window item after its E~xit hid it; the Options item does not
// bring it, and the ~Window item stays usable after the next read and New.
TEST_F(MainWindowHooks, LibrarianComesBackThroughTheWindowMenuWithMidiOff) {
    start(MidiRoad::none);
    ASSERT_TRUE(window);
    window->show();
    settle();
    IMenuBar& menu = window->menuBar();
    EXPECT_FALSE(menu.isItemEnabledIn(kSysExItem, kOptionsMenu));
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    openThroughDialog(kFixtures + "sysex_f0.mid");
    ASSERT_NE(librarian(), nullptr);
    ASSERT_EQ(librarian()->library().messages().size(), 2u);
    auto hideAndBringBack = [&](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(IUserInput::selectMenuItem(librarian()->menuBar(),
                                               ISysExWindow::windowId + kExitCommand));
        settle();
        ASSERT_FALSE(librarian()->isVisible());
        EXPECT_FALSE(menu.isItemEnabledIn(kSysExItem, kOptionsMenu));
        EXPECT_TRUE(menu.isItemEnabledIn(kSysExItem, kWindowMenu));
        ASSERT_TRUE(IUserInput::selectMenuItem(menu, kSysExItem, kOptionsMenu));
        settle();
        EXPECT_FALSE(librarian()->isVisible());
        ASSERT_TRUE(IUserInput::selectMenuItem(menu, kSysExItem, kWindowMenu));
        settle();
        EXPECT_TRUE(librarian()->isVisible());
        EXPECT_TRUE(librarian()->isActive());
    };
    hideAndBringBack("after the read that made it");
    openThroughDialog(kFixtures + "sysex_f0.mid");
    hideAndBringBack("after a second read");
    ASSERT_TRUE(choose(kNewItem));
    hideAndBringBack("after New");
    EXPECT_EQ(menu.itemIds(kWindowMenu), (std::vector<unsigned long>{kSysExItem}));
}

// Saved again, with the librarian holding the messages read, the file carries the same
// SysEx messages; so it does without a librarian, from the list read.
TEST_F(MainWindowHooks, SavedFileKeepsTheMessagesRead) {
    for (bool withLibrarian : {true, false}) {
        SCOPED_TRACE(withLibrarian);
        if (!withLibrarian) SecondaryWindowRegistry::unregisterFactory(SecondaryWindowKind::sysEx);
        startShown();
        boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
        openThroughDialog(kFixtures + "sysex_f0.mid");
        EXPECT_EQ(librarian() != nullptr, withLibrarian);
        const std::string saved = (directory.path() / "again.mid").string();
        nextFile = saved;
        ASSERT_TRUE(choose(kSaveAsItem));
        ASSERT_TRUE(std::filesystem::exists(saved));
        openThroughDialog(saved);
        std::vector<std::vector<std::uint8_t>> read;
        for (const CEvent& event : globalSysExList)
            if (event.kind() == kKindSysExF0) {
                std::vector<std::uint8_t> bytes;
                for (std::size_t i = 1; i <= event.numberOfBytes(); ++i)
                    bytes.push_back(event.byteAt(i));
                read.push_back(bytes);
            }
        EXPECT_EQ(read, kFixtureSysEx);
        window.reset();
    }
}

// With or without the audio track window, New and opening a file leave an empty audio
// track in absolute times, so the window's Add Wave places its event; a native file's
// audio chunk comes back as the window's objects, the window shown; a refused file leaves
// the audio track as it was.
TEST_F(MainWindowHooks, AudioTrackThroughNewAndReads) {
    startShown();
    IVisualAudioTrack* audio = audioWindow();
    ASSERT_NE(audio, nullptr);
    const std::string wave = (directory.path() / "ramp.wav").string();
    writeWave(wave, 2205);
    auto addWave = [&] {
        nextFile = wave;
        press(audio->toolButton(18504));
    };
    // Yes to saving with the audio events, No to saving changes.
    boxAnswer = [](const IMessageBox::Question& q) {
        return q.text.indexOf("audio events") ? IMessageBox::yes : IMessageBox::no;
    };
    ASSERT_TRUE(choose(kNewItem));
    addWave();
    ASSERT_EQ(audio->model().objects().size(), 1u);
    // The wave event and its name.
    const std::size_t waveEvents = window->audioTrack()->numberOfEvents();
    ASSERT_GT(waveEvents, 0u);
    const std::string native = (directory.path() / "song.ksq").string();
    nextFile = native;
    ASSERT_TRUE(choose(kSaveAsItem));
    ASSERT_TRUE(std::filesystem::exists(native));

    openThroughDialog(kFixtures + "running_status.mid");
    EXPECT_TRUE(audio->model().objects().empty());
    EXPECT_EQ(window->audioTrack()->numberOfEvents(), 0u);
    addWave();
    EXPECT_EQ(window->audioTrack()->numberOfEvents(), waveEvents);

    audio->hide();
    openThroughDialog(native);
    EXPECT_TRUE(audio->isVisible());
    EXPECT_TRUE(audio->isActive());
    ASSERT_EQ(audio->model().objects().size(), 1u);
    EXPECT_TRUE(audio->model().objects()[0]->isWave());
    EXPECT_EQ(window->audioTrack()->numberOfEvents(), waveEvents);

    const std::string bad = (directory.path() / "bad.mid").string();
    std::ofstream(bad, std::ios::binary) << "RIFF0000WAVE";
    openThroughDialog(bad);
    EXPECT_EQ(audio->model().objects().size(), 1u);
    EXPECT_EQ(window->audioTrack()->numberOfEvents(), waveEvents);

    ASSERT_TRUE(choose(kNewItem));
    EXPECT_TRUE(audio->model().objects().empty());
    EXPECT_EQ(window->audioTrack()->numberOfEvents(), 0u);
    EXPECT_EQ(window->audioTrack()->slots().firstFree(), 0);
}

// Play and Stop reach the audio track window and the open event lists: both refuse
// changes while the transport runs.
TEST_F(MainWindowHooks, TransportBusyReachesTheWindows) {
    startShown();
    openThroughDialog(kFixtures + "running_status.mid");
    clickRow(2);
    ASSERT_TRUE(choose(kEventListItem));
    ASSERT_EQ(lists().count(), 1u);
    IEventList& list = *lists().lists()[0];
    ASSERT_TRUE(waitFor([&] { return list.button(kEventListDeleteOffset).isEnabled(); }));
    IVisualAudioTrack& audio = *audioWindow();
    EXPECT_TRUE(audio.toolButton(18504).isEnabled());
    press(kPlayButton);
    ASSERT_TRUE(window->transport()->isPlaying());
    EXPECT_FALSE(audio.toolButton(18504).isEnabled());
    EXPECT_TRUE(audio.model().busy());
    EXPECT_FALSE(list.button(kEventListDeleteOffset).isEnabled());
    EXPECT_FALSE(window->menuBar().isItemEnabled(kEventListItem));
    EXPECT_FALSE(window->popUpMenu().isItemEnabled(kEventListItem));
    press(kStopButton);
    EXPECT_TRUE(window->menuBar().isItemEnabled(kEventListItem));
    EXPECT_TRUE(audio.toolButton(18504).isEnabled());
    EXPECT_FALSE(audio.model().busy());
    EXPECT_TRUE(list.button(kEventListDeleteOffset).isEnabled());
}

// The Event List command opens a list of the selected track into the keeper; a track
// command on its track reloads it, Delete Track closes it, a conversion and New close
// them all.
TEST_F(MainWindowHooks, EventListsFollowTheTracks) {
    startShown();
    // Yes to the track commands' questions, never to saving over the fixture.
    boxAnswer = [](const IMessageBox::Question& q) {
        return q.text == kSaveChangesText ? IMessageBox::no : IMessageBox::yes;
    };
    openThroughDialog(kFixtures + "running_status.mid");
    clickRow(2);
    ASSERT_TRUE(choose(kEventListItem));
    clickRow(3);
    ASSERT_TRUE(choose(kEventListItem));
    ASSERT_EQ(lists().count(), 2u);
    IEventList& second = *lists().lists()[1];
    EXPECT_EQ(second.track(), window->sequence().elementAtPosition(3));
    ASSERT_TRUE(waitFor([&] { return second.listBox().count() > 0 && !second.isLoading(); }));

    ASSERT_TRUE(choose(kEraseItem));
    ASSERT_EQ(window->sequence().elementAtPosition(3)->numberOfEvents(), 0u);
    ASSERT_TRUE(waitFor([&] { return second.listBox().count() == 0 && !second.isLoading(); }));

    ASSERT_TRUE(choose(kDeleteTrackItem));
    ASSERT_EQ(lists().count(), 1u);
    EXPECT_EQ(lists().lists()[0]->track(), window->sequence().elementAtPosition(2));

    ASSERT_TRUE(choose(kConvertType0Item));
    EXPECT_EQ(lists().count(), 0u);
    clickRow(2);  // track 1 of a type-0 sequence
    ASSERT_TRUE(choose(kEventListItem));
    ASSERT_EQ(lists().count(), 1u);
    EXPECT_EQ(lists().lists()[0]->track(), window->sequence().elementAtPosition(1));
    ASSERT_TRUE(choose(kNewItem));
    EXPECT_EQ(lists().count(), 0u);
}

// A take replaces the record track's events under its open list: the list reloads, so that
// its rows name the events it shows (Delete and Transmit act on them).
TEST_F(MainWindowHooks, KeptTakeReloadsTheEventLists) {
    startShown();
    boxAnswer = [](const IMessageBox::Question& q) {
        return q.text == kSaveChangesText ? IMessageBox::no : IMessageBox::yes;
    };
    openThroughDialog(kFixtures + "running_status.mid");
    clickRow(2);
    ASSERT_TRUE(choose(kEventListItem));
    ASSERT_EQ(lists().count(), 1u);
    IEventList& list = *lists().lists()[0];
    ASSERT_TRUE(waitFor([&] { return list.listBox().count() > 0 && !list.isLoading(); }));
    const unsigned long before = list.listBox().count();

    doubleClickCell(2, kTrackGridRecordColumn);
    ASSERT_EQ(window->recordRow(), 2);
    press(kRecordButton);
    ASSERT_TRUE(window->transport()->isRecording());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    press(kStopButton);
    ASSERT_FALSE(window->transport()->isRecording());

    // A take replaces what the record track held.
    const IMidiTrack& track = *list.track();
    std::size_t shown = 0;
    for (const CEvent& event : track.events()) shown += !IMidiTrack::isHiddenInEventList(event);
    ASSERT_NE(shown, before);
    EXPECT_TRUE(waitFor([&] { return !list.isLoading() && list.listBox().count() == shown; }));
}

// Apply in the track-properties window changes the track's events (here a new bank
// select): its open list reloads and shows them.
TEST_F(MainWindowHooks, TrackPropertiesReloadTheEventList) {
    startShown();
    openThroughDialog(kFixtures + "running_status.mid");
    clickRow(2);
    ASSERT_TRUE(choose(kEventListItem));
    ASSERT_EQ(lists().count(), 1u);
    IEventList& list = *lists().lists()[0];
    ASSERT_TRUE(waitFor([&] { return list.listBox().count() > 0 && !list.isLoading(); }));
    const unsigned long before = list.listBox().count();

    doubleClickCell(2, kTrackGridNameColumn);
    auto* edit = dynamic_cast<ITrackEdit*>(window->secondaryWindow(SecondaryWindowKind::trackEdit));
    ASSERT_TRUE(edit && edit->isVisible());
    // Bank "None" to 0: a bank select goes in front of the track's events.
    edit->bankSpin().setFocus();
    IUserInput::pressKey(edit->bankSpin(), IKeyboardEvent::up);
    settle();
    ASSERT_EQ(edit->bankSpin().value(), IString("0"));
    press(edit->applyButton());

    const IMidiTrack& track = *list.track();
    std::size_t shown = 0;
    for (const CEvent& event : track.events()) shown += !IMidiTrack::isHiddenInEventList(event);
    ASSERT_NE(shown, before);
    EXPECT_TRUE(waitFor([&] { return !list.isLoading() && list.listBox().count() == shown; }));
}

// The wave event at bar 2 starts on the frame at which the note at bar 2 is due. The test
// pulls the offline output in blocks of 64 frames, paced to the steady clock as a sound
// card would; a voice can start only at the first frame of a block, so the wave's first
// frame and the frame of the note's due time (placed between the times of the calls that
// pulled the blocks around it) lie at most one block, 1.45 ms, apart.
TEST_F(MainWindowHooks, WavePlaysInTimeWithTheMidi) {
    arrange(MidiRoad::virtualPort, AudioRoad::null);
    setenv("KESTRUNE_AUDIO", "offline", 1);
    window = constructMainWindow();
    ASSERT_TRUE(window);
    window->show();
    settle();
    ASSERT_STREQ(audioOutputName(), "offline");
    IVisualAudioTrack& audio = *audioWindow();
    const std::string wave = (directory.path() / "steady.wav").string();
    writeWave(wave, 4410, 44100, 9000);
    nextFile = wave;
    press(audio.toolButton(18504));
    ASSERT_EQ(audio.model().objects().size(), 1u);
    constexpr int kBar2 = 1920;
    IAudioEventObject& object = *audio.model().objects()[0];
    ASSERT_TRUE(audio.model().moveObject(object, kBar2, audio.model().scale().xOfTime(kBar2)));
    IMidiTrack& track = *window->sequence().elementAtPosition(2);
    track.toAbsoluteTimes();
    CEvent on = makeEvent(0, kKindChannel, {0x90, 72, 100});
    CEvent off = makeEvent(0, kKindChannel, {0x80, 72, 0});
    ASSERT_GE(track.insertEventAt(on, kBar2), 0);
    ASSERT_GE(track.insertEventAt(off, kBar2 + 240), 0);
    track.toDeltaTimes();
    track.computeLength();
    track.buildPlaybackList();

    constexpr std::size_t kBlock = 64;
    constexpr double kRate = 44100.0;
    std::vector<std::int64_t> calls;  // steady ns of each pull, before it renders
    std::atomic<long> waveBlock{-1};
    std::atomic<bool> stop{false};
    std::thread puller([&] {
        std::vector<float> frames(2 * kBlock);
        const auto start = std::chrono::steady_clock::now();
        for (long block = 0; !stop && block < long(5 * kRate / kBlock); ++block) {
            std::this_thread::sleep_until(
                start + std::chrono::nanoseconds(std::int64_t(block * kBlock * 1e9 / kRate)));
            calls.push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
            audioRenderOffline(frames.data(), kBlock);
            if (frames[0] != 0.0f) {
                waveBlock = block;
                return;
            }
            for (float f : frames) ASSERT_EQ(f, 0.0f) << "a voice began inside a block";
        }
    });
    press(kPlayButton);
    ASSERT_TRUE(window->transport()->isPlaying());
    const bool started =
        waitFor([&] { return waveBlock >= 0; }) || waitFor([&] { return waveBlock >= 0; });
    stop = true;
    puller.join();
    press(kStopButton);
    ASSERT_TRUE(started);

    std::int64_t noteDueNs = 0;
    for (const RtMidiLogEntry& entry : backend->log())
        if (entry.bytes == std::vector<std::uint8_t>{0x90, 72, 100})
            noteDueNs = steadyNsOfClock(entry.dueNs);
    ASSERT_NE(noteDueNs, 0);
    // The note's frame: within the block whose pull first came at or after its due time.
    const long k = waveBlock;
    ASSERT_GE(k, 1);
    long noteBlock = -1;
    for (long b = 1; b < long(calls.size()); ++b)
        if (calls[std::size_t(b - 1)] < noteDueNs && noteDueNs <= calls[std::size_t(b)]) {
            noteBlock = b;
            break;
        }
    ASSERT_GE(noteBlock, 1);
    const double span = double(calls[std::size_t(noteBlock)] - calls[std::size_t(noteBlock - 1)]);
    const double noteFrame = double((noteBlock - 1) * long(kBlock)) +
                             double(noteDueNs - calls[std::size_t(noteBlock - 1)]) / span * kBlock;
    const double waveFrame = double(k * long(kBlock));
    RecordProperty("waveMinusNoteFrames", std::to_string(waveFrame - noteFrame));
    EXPECT_LE(std::abs(waveFrame - noteFrame), double(kBlock))
        << "wave at frame " << waveFrame << ", note due at frame " << noteFrame;
}
