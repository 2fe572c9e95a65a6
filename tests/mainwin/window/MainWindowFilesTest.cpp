// The File menu's roads in the real window: the Open button with the file dialog, a file
// dropped from another program, the program's argument, the comments window, and the new
// user's whole road from opening a song to starting again on the saved one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/transport/IMidiEngine.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/ICellGrid.hpp"
#include "mainwin/IComments.hpp"
#include "platform/sound/IJackClient.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IMultiLineEdit.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "resources/CommentsIds.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/mainwin/sequencefile/SequenceFileTestSupport.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"
#include "tests/platform/rtmidi/JackMidiPeer.hpp"
#include "tests/platform/sound/JackTestServer.hpp"

namespace {

// As the file dialog names it: absolute, without "..".
const std::string kMidiDir =
    (std::filesystem::weakly_canonical(KESTRUNE_TESTDATA_DIR "/midi-fq/midi") / "").string();

struct PlayedNote {
    double seconds;  // on the listener's clock
    int status, note;
};

// The count-off's MIDI clicks (channel 16, note 60) are not the song's.
bool isClick(int status, int note) {
    return (status & 0x0F) == 15 && note == 60;
}

class MainWindowFiles : public MainWindowFixture {
  protected:
    // Where the song's notes arrive: those so far with their times, the listener's count
    // of cycles its server missed, and how far from its time a note may arrive.
    struct Listener {
        std::function<std::vector<PlayedNote>()> played;
        std::function<int()> troubles;
        double tolerance;
    };
    void walkNewUsersRoad(const Listener& listener);
    void startShown(MidiRoad road = MidiRoad::virtualPort) {
        m_road = road;
        start(road);
        ASSERT_TRUE(window);
        window->show();
        IApplication::current().processEvents();
    }
    void press(IWindow& b) {
        IUserInput::click(b, IPoint(b.size().width() / 2, b.size().height() / 2));
        IApplication::current().processEvents();
    }
    void press(unsigned long id) { press(*window->button(id)); }
    void answerDialog(const std::string& name) {
        IFileDialog::setTestAnswerer([name](const IFileDialog::Request&) {
            IFileDialog::Answer a;
            a.ok = true;
            a.fileName = name.c_str();
            return a;
        });
    }
    IComments& comments() {
        return dynamic_cast<IComments&>(
            window->secondaryWindow(SecondaryWindowKind::comments)->frame());
    }
    std::string inDir(const char* name) const {
        return (std::filesystem::path(m_dir) / name).string();
    }
    MidiRoad m_road = MidiRoad::virtualPort;
};

std::string fileUri(const std::string& path) {
    std::string uri = "file://";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c))
            uri += char(c);
        else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

struct NoteTime {
    double seconds;
    int status, note;
};

std::vector<NoteTime> parseTimes(const std::string& text) {
    std::vector<NoteTime> notes;
    std::istringstream in(text);
    NoteTime n;
    while (in >> n.seconds >> n.status >> n.note) notes.push_back(n);
    return notes;
}

}  // namespace

// The Open button asks the file dialog; the sequence, title and history follow the file.
TEST_F(MainWindowFiles, OpenButtonThroughTheDialog) {
    const std::string file = kMidiDir + "format-1.mid";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is missing";
    startShown();
    answerDialog(file);
    press(kOpenButton);
    EXPECT_EQ(window->currentFile(), IString(file.c_str()));
    EXPECT_EQ(window->fileHistory(0), IString(file.c_str()));
    EXPECT_EQ(window->menuBar().itemText(kFirstHistoryItem), IString(("~0 " + file).c_str()));
    EXPECT_EQ(*window->modifiedFlag(), 0);
    EXPECT_EQ(window->trackGrid().rowCount(), int(window->sequence().numberOfElements()));
}

// A file dropped from another program opens after the drop; other files and a drop while
// playing are refused.
TEST_F(MainWindowFiles, DroppedFileOpens) {
    const std::string source = kMidiDir + "format-0.mid";
    if (!std::filesystem::exists(source)) GTEST_SKIP() << source << " is missing";
    const std::string file = inDir("a song #1.MID");
    std::filesystem::copy_file(source, file);
    startShown();
    ICellGrid& grid = window->trackGrid();
    EXPECT_FALSE(IUserInput::dropUris(grid, IPoint(50, 50), {fileUri(inDir("notes.txt"))}));
    press(kPlayButton);
    EXPECT_FALSE(IUserInput::dropUris(grid, IPoint(50, 50), {fileUri(file)}));
    press(kStopButton);
    ASSERT_TRUE(
        IUserInput::dropUris(grid, IPoint(50, 50), {"http://example.org/x.mid", fileUri(file)}));
    EXPECT_TRUE(window->currentFile().isEmpty());  // not inside the drop itself
    IApplication::current().processEvents();
    EXPECT_EQ(window->currentFile(), IString(file.c_str()));
    EXPECT_EQ(sequenceHeader.format, 0);
}

// The program's first argument is opened once the window stands.
TEST_F(MainWindowFiles, StartArgumentOpens) {
    const std::string file = kMidiDir + "twinkle.mid";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is missing";
    std::string program = "kestrune";
    std::vector<char*> args = {program.data(), const_cast<char*>(file.c_str())};
    IApplication::current().setArgs(2, args.data());
    startShown();
    window->openStartArgument();
    IApplication::current().setArgs(0, nullptr);
    EXPECT_EQ(window->currentFile(), IString(file.c_str()));
    EXPECT_EQ(window->sequence().numberOfElements(), 15u);
}

// Typing marks the sequence modified and becomes the comments; a new sequence empties them
// without marking; Ok and the window manager's close hide the window.
TEST_F(MainWindowFiles, CommentsWindow) {
    startShown();
    ASSERT_TRUE(window->button(kCommentsButton)->isEnabled());
    press(kCommentsButton);
    IComments& c = comments();
    ASSERT_TRUE(c.isVisible());
    EXPECT_EQ(c.copyrightField().limit(), 100u);
    IUserInput::activate(c);
    c.commentsField().setFocus();
    IApplication::current().processEvents();
    IUserInput::typeText(c.commentsField(), "Hello");
    IApplication::current().processEvents();
    EXPECT_EQ(c.commentsText(), "Hello");
    EXPECT_EQ(commentsText, "Hello");
    EXPECT_EQ(*window->modifiedFlag(), 1);
    c.copyrightField().setFocus();
    IApplication::current().processEvents();
    IUserInput::typeText(c.copyrightField(), "(c) Me");
    IApplication::current().processEvents();
    EXPECT_EQ(copyrightText, "(c) Me");
    press(c.okButton());
    EXPECT_FALSE(c.isVisible());
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    press(kNewButton);
    EXPECT_EQ(c.commentsText(), "");
    EXPECT_EQ(c.copyrightText(), "");
    EXPECT_EQ(*window->modifiedFlag(), 0);
    press(kCommentsButton);
    ASSERT_TRUE(c.isVisible());
    IUserInput::closeByWindowManager(c);
    IApplication::current().processEvents();
    EXPECT_FALSE(c.isVisible());
    EXPECT_TRUE(window->isVisible());
}

// The new user's road: open twinkle.mid through the Open button, play it (the notes in
// order, each at mido's time relative to the first within the tolerance), stop, save as,
// write a comment, close answering Yes, start again on the saved file. A run whose notes
// were lost or late while the listener's server missed cycles proves nothing and is skipped.
void MainWindowFiles::walkNewUsersRoad(const Listener& listener) {
    const auto& played = listener.played;
    const std::string original = kMidiDir + "twinkle.mid";
    if (!std::filesystem::exists(original)) GTEST_SKIP() << original << " is missing";
    const std::string python = seqfiletest::pythonWithMido();
    if (python.empty()) GTEST_SKIP() << "python3 with mido (Debian python3-mido) is missing";
    const std::string script = KESTRUNE_SOURCE_DIR "/tests/mainwin/window/mido_notes.py";
    int status = 0;
    std::vector<NoteTime> expected = parseTimes(
        seqfiletest::runCommand(python + " " + script + " times '" + original + "'", status));
    ASSERT_EQ(status, 0);
    expected.erase(std::remove_if(expected.begin(), expected.end(),
                                  [&](const NoteTime& n) { return isClick(n.status, n.note); }),
                   expected.end());
    ASSERT_GT(expected.size(), 100u);

    answerDialog(original);
    press(kOpenButton);
    ASSERT_EQ(window->currentFile(), IString(original.c_str()));
    const std::size_t before = played().size();
    const int troubles = listener.troubles();
    press(kPlayButton);
    // The first seconds of music after the count-off.
    std::vector<PlayedNote> notes;
    std::chrono::steady_clock::time_point firstSeen{};
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        IApplication::current().processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        notes = played();
        notes.erase(notes.begin(), notes.begin() + static_cast<std::ptrdiff_t>(before));
        if (notes.empty()) continue;
        if (firstSeen == std::chrono::steady_clock::time_point{})
            firstSeen = std::chrono::steady_clock::now();
        if (std::chrono::steady_clock::now() - firstSeen > std::chrono::seconds(3)) break;
    }
    press(kStopButton);
    ASSERT_GT(notes.size(), 15u);
    const double firstExpected = expected.front().seconds;
    std::vector<bool> used(expected.size(), false);
    double lastSeen = 0;
    double worst = 0;
    std::ostringstream faults;
    for (const PlayedNote& n : notes) {
        const double at = n.seconds - notes.front().seconds;
        if (at > 2.9) break;
        if (at + 1e-9 < lastSeen) faults << "note " << n.note << " at " << at << " out of order; ";
        lastSeen = at;
        bool found = false;
        for (std::size_t i = 0; i < expected.size() && !found; ++i) {
            if (used[i] || expected[i].status != n.status || expected[i].note != n.note) continue;
            const double off = std::abs(expected[i].seconds - firstExpected - at);
            if (off <= listener.tolerance) {
                used[i] = found = true;
                worst = std::max(worst, off);
            }
        }
        if (!found) faults << "note " << n.status << " " << n.note << " at " << at << "; ";
    }
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i].seconds - firstExpected < 2.5 && !used[i])
            faults << "missing note " << i << "; ";
    if (!faults.str().empty() && listener.troubles() != troubles)
        GTEST_SKIP() << "the server missed cycles or ran late: the machine is too busy ("
                     << faults.str() << ")";
    EXPECT_EQ(faults.str(), "");
    std::printf("road: %zu notes, farthest %.2f ms from mido's time\n", notes.size(), worst * 1000);

    const std::string saved = inDir("road.mid");
    answerDialog(saved);
    ASSERT_TRUE(IUserInput::selectMenuItem(window->menuBar(), kSaveAsItem));
    IApplication::current().processEvents();
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(window->currentFile(), IString(saved.c_str()));
    press(kCommentsButton);
    IComments& c = comments();
    IUserInput::activate(c);
    c.commentsField().setFocus();
    IApplication::current().processEvents();
    IUserInput::typeText(c.commentsField(), "Road test");
    IApplication::current().processEvents();
    boxAnswer = [](const IMessageBox::Question& q) {
        return q.text == "Would you like to save your changes?" ? IMessageBox::yes
                                                                : IMessageBox::ok;
    };
    IUserInput::closeByWindowManager(*window);
    IApplication::current().processEvents();
    ASSERT_FALSE(window->isVisible());
    window.reset();

    std::string program = "kestrune";
    std::vector<char*> args = {program.data(), const_cast<char*>(saved.c_str())};
    IApplication::current().setArgs(2, args.data());
    startShown(m_road);
    window->openStartArgument();
    IApplication::current().setArgs(0, nullptr);
    EXPECT_EQ(window->currentFile(), IString(saved.c_str()));
    EXPECT_EQ(comments().commentsText(), "Road test");
    const std::string same = seqfiletest::runCommand(
        python + " " + script + " same '" + original + "' '" + saved + "' 'Road test'", status);
    EXPECT_EQ(status, 0) << same;
}

// The road through the virtual device: within one timer interval and 2 ms.
TEST_F(MainWindowFiles, NewUsersRoad) {
    startShown();
    walkNewUsersRoad(
        {[this] {
             std::vector<PlayedNote> notes;
             for (auto& e : backend->log())
                 if (e.bytes.size() == 3 && (e.bytes[0] & 0xE0) == 0x80 &&
                     !isClick(e.bytes[0], e.bytes[1]))
                     notes.push_back(
                         {std::chrono::duration<double>(e.at.time_since_epoch()).count(),
                          e.bytes[0], e.bytes[1]});
             return notes;
         },
         [] { return 0; }, (5 + 2) / 1000.0});
}

// The same road through JACK (a private dummy server, MIDI and audio on it) to a synth
// client: every note arrives within one period of its time.
TEST_F(MainWindowFiles, NewUsersRoadThroughJack) {
    JackTestServer server;
    KESTRUNE_START_JACK_SERVER(server, 44100, 256);
    JackMidiPeer synth;
    ASSERT_TRUE(synth.open());
    startShown(MidiRoad::jack);
    const std::string own = IJackClient::instance().clientName() + ":";
    EXPECT_FALSE(synth.audioPortsOf(own).empty()) << "the audio output is not on the server";
    EXPECT_TRUE(synth.connectedTo(own + "MPU " + synth.inName(), true));
    walkNewUsersRoad(
        {[&synth] {
             std::vector<PlayedNote> notes;
             for (std::size_t i = 0; i < synth.keptCount(); ++i) {
                 const JackMidiPeerEvent& e = synth.kept(i);
                 if (e.size == 3 && (e.bytes[0] & 0xE0) == 0x80 && !isClick(e.bytes[0], e.bytes[1]))
                     notes.push_back({static_cast<double>(e.usecs) / 1e6, e.bytes[0], e.bytes[1]});
             }
             return notes;
         },
         [&synth] { return synth.troubles(); }, 256.0 / 44100});
    window.reset();
    rtmidiShutdown();
    synth.close();
    IJackClient::instance().close();
    server.stop();
}

// Pictures: twinkle.mid playing and after Stop, format-0.mid opened, the comments window.
TEST_F(MainWindowFiles, Screenshots) {
    const std::string twinkle = kMidiDir + "twinkle.mid";
    if (!std::filesystem::exists(twinkle)) GTEST_SKIP() << twinkle << " is missing";
    startShown();
    ASSERT_TRUE(window->openSequencerFile(twinkle.c_str()));
    ICellGrid& grid = window->trackGrid();
    auto centre = [&](int row, int column) {
        const IRectangle& r = grid.cellAt(row, column)->rect();
        return IPoint((r.left() + r.right()) / 2, (r.bottom() + r.top()) / 2);
    };
    IUserInput::doubleClick(grid, centre(4, 2));
    IUserInput::click(grid, centre(6, 3));
    IUserInput::doubleClick(grid, centre(8, 8));
    IApplication::current().processEvents();
    press(kPlayButton);
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3500);
    while (std::chrono::steady_clock::now() < until) {
        IApplication::current().processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    saveScreenshotIfRequested(*window, "main-window-playing");
    press(kStopButton);
    saveScreenshotIfRequested(*window, "main-window-stopped");
    ASSERT_TRUE(window->openSequencerFile((kMidiDir + "format-0.mid").c_str()));
    IApplication::current().processEvents();
    saveScreenshotIfRequested(*window, "main-window-format-0");
    press(kCommentsButton);
    IComments& c = comments();
    c.setCopyrightText("(c) 2026 A. Composer");
    c.setCommentsText("Twinkle, arranged for the road test.");
    IApplication::current().processEvents();
    saveScreenshotIfRequested(c, "comments-window");
}

// File > Convert: type 0 merges into one row, type 1 splits again, "KSeq" makes the name
// native; each marks the sequence modified and switches the items.
TEST_F(MainWindowFiles, ConvertThroughTheMenu) {
    const std::string file = kMidiDir + "twinkle.mid";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is missing";
    startShown();
    IMenuBar& menu = window->menuBar();
    ASSERT_TRUE(window->openSequencerFile(file.c_str()));
    ASSERT_TRUE(menu.isItemEnabled(kConvertType0Item));
    ASSERT_TRUE(menu.isItemEnabled(kConvertMenu));
    ASSERT_TRUE(IUserInput::selectMenuItem(menu, kConvertType0Item));
    IApplication::current().processEvents();
    EXPECT_EQ(sequenceHeader.format, 0);
    EXPECT_EQ(window->sequence().numberOfElements(), 1u);
    EXPECT_EQ(window->trackGrid().rowCount(), 2);
    EXPECT_EQ(*window->modifiedFlag(), 1);
    EXPECT_FALSE(menu.isItemEnabled(kConvertType0Item));
    EXPECT_TRUE(menu.isItemEnabled(kConvertType1Item));
    ASSERT_TRUE(IUserInput::selectMenuItem(menu, kConvertType1Item));
    IApplication::current().processEvents();
    EXPECT_EQ(sequenceHeader.format, 1);
    EXPECT_GT(window->sequence().numberOfElements(), 2u);
    EXPECT_EQ(window->trackGrid().rowCount(), int(window->sequence().numberOfElements()));
    ASSERT_TRUE(IUserInput::selectMenuItem(menu, kConvertTypeKSeqItem));
    IApplication::current().processEvents();
    EXPECT_EQ(sequenceHeader.id, "KSeq");
    EXPECT_EQ(window->currentFile(), IString((kMidiDir + "twinkle.ksq").c_str()));
    EXPECT_FALSE(menu.isItemEnabled(kConvertTypeKSeqItem));
}

// Track > Add numbers the new track after the tracks the sequence holds now, whichever
// road brought them: a file opened, then New after it.
TEST_F(MainWindowFiles, AddedTrackFollowsTheTracksThere) {
    const std::string file = kMidiDir + "format-1.mid";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is missing";
    startShown();
    IMenuBar& menu = window->menuBar();
    auto addTrack = [&] {
        const std::size_t before = window->sequence().numberOfElements();
        ASSERT_TRUE(IUserInput::selectMenuItem(menu, kAddTrackItem));
        IApplication::current().processEvents();
        const std::size_t after = window->sequence().numberOfElements();
        ASSERT_EQ(after, before + 1);
        EXPECT_EQ(window->sequence().lastElement()->trackNumber(), int(after));
        EXPECT_EQ(window->trackGrid().rowCount(), int(after));
        EXPECT_EQ(window->trackGrid().cellText(int(after), 1), IString(int(after) - 1));
    };
    answerDialog(file);
    ASSERT_TRUE(IUserInput::selectMenuItem(menu, kOpenItem));
    IApplication::current().processEvents();
    ASSERT_EQ(window->currentFile(), IString(file.c_str()));
    ASSERT_LT(window->sequence().numberOfElements(), 33u);
    {
        SCOPED_TRACE("after Open");
        addTrack();
    }
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    ASSERT_TRUE(IUserInput::selectMenuItem(menu, kNewItem));
    IApplication::current().processEvents();
    ASSERT_EQ(window->sequence().numberOfElements(), 33u);
    {
        SCOPED_TRACE("after New");
        addTrack();
    }
}

// A name chosen in the dialog that another file holds is replaced only after a Yes to the
// question (No keeps that file, the changes and the title); Save onto the sequence's own
// file asks nothing. Save without a name shows the save form titled "Save".
TEST_F(MainWindowFiles, ReplacingAFileAsksFirst) {
    startShown();
    IMenuBar& menu = window->menuBar();
    const std::string taken = inDir("taken.mid");
    auto content = [&] {
        std::ifstream in(taken, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    auto choose = [&](unsigned long item) {
        ASSERT_TRUE(IUserInput::selectMenuItem(menu, item));
        IApplication::current().processEvents();
    };
    std::vector<IFileDialog::Request> requests;
    IFileDialog::setTestAnswerer([&](const IFileDialog::Request& request) {
        requests.push_back(request);
        IFileDialog::Answer a;
        a.ok = true;
        a.fileName = taken.c_str();
        return a;
    });
    struct Road {
        unsigned long item;
        IMessageBox::Response answer;
        bool replaced;
    };
    const Road roads[] = {{kSaveItem, IMessageBox::no, false},
                          {kSaveAsItem, IMessageBox::no, false},
                          {kSaveAsItem, IMessageBox::yes, true}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.item == kSaveItem ? "Save" : "Save As");
        { std::ofstream(taken, std::ios::binary) << "keep"; }
        choose(kAddTrackItem);
        ASSERT_EQ(*window->modifiedFlag(), 1);
        boxes.clear();
        requests.clear();
        boxAnswer = [&](const IMessageBox::Question&) { return road.answer; };
        choose(road.item);
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].title, IString(road.item == kSaveItem ? "Save" : "Save As"));
        EXPECT_TRUE(requests[0].saveAs);
        // Without a file the dialog starts with the type's patterns alone.
        EXPECT_EQ(requests[0].fileName, IString("*.mid;*.MID"));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, IString("File Exists!! Overwrite?"));
        EXPECT_EQ(content() != "keep", road.replaced);
        EXPECT_EQ(*window->modifiedFlag(), road.replaced ? 0 : 1);
        EXPECT_EQ(window->currentFile() == IString(taken.c_str()), road.replaced);
    }
    choose(kAddTrackItem);
    boxes.clear();
    requests.clear();
    choose(kSaveItem);
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(*window->modifiedFlag(), 0);
    // With a file, Save As starts in its directory.
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    choose(kSaveAsItem);
    ASSERT_EQ(requests.size(), 1u);
    const std::string directory = (std::filesystem::path(taken).parent_path() / "").string();
    EXPECT_EQ(requests[0].fileName, IString((directory + "*.mid;*.MID").c_str()));
}

// Only a name chosen in the open dialog goes into the history; the program's argument and a
// drop open without it. The dialog starts in the current file's directory.
TEST_F(MainWindowFiles, OnlyTheDialogFillsTheHistory) {
    const std::string source = kMidiDir + "format-1.mid";
    if (!std::filesystem::exists(source)) GTEST_SKIP() << source << " is missing";
    const std::string argument = inDir("argument.mid");
    const std::string dropped = inDir("dropped.mid");
    const std::string chosen = inDir("chosen.mid");
    for (const std::string& copy : {argument, dropped, chosen})
        std::filesystem::copy_file(source, copy);
    std::string program = "kestrune";
    std::vector<char*> args = {program.data(), const_cast<char*>(argument.c_str())};
    IApplication::current().setArgs(2, args.data());
    startShown();
    window->openStartArgument();
    IApplication::current().setArgs(0, nullptr);
    ASSERT_EQ(window->currentFile(), IString(argument.c_str()));
    EXPECT_TRUE(window->fileHistory(0).isEmpty());

    ASSERT_TRUE(IUserInput::dropUris(window->trackGrid(), IPoint(50, 50), {fileUri(dropped)}));
    IApplication::current().processEvents();
    ASSERT_EQ(window->currentFile(), IString(dropped.c_str()));
    EXPECT_TRUE(window->fileHistory(0).isEmpty());
    EXPECT_FALSE(window->menuBar().hasItem(kFirstHistoryItem));

    std::vector<IFileDialog::Request> requests;
    IFileDialog::setTestAnswerer([&](const IFileDialog::Request& request) {
        requests.push_back(request);
        IFileDialog::Answer a;
        a.ok = true;
        a.fileName = chosen.c_str();
        return a;
    });
    press(kOpenButton);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, IString("Open a sequence"));
    EXPECT_FALSE(requests[0].saveAs);
    const std::string start = requests[0].fileName.str();
    const std::string directory = (std::filesystem::path(m_dir) / "").string();
    EXPECT_EQ(start.substr(0, directory.size()), directory);
    EXPECT_NE(start.find("*.mid"), std::string::npos);
    EXPECT_EQ(window->currentFile(), IString(chosen.c_str()));
    EXPECT_EQ(window->fileHistory(0), IString(chosen.c_str()));
    EXPECT_TRUE(window->fileHistory(1).isEmpty());
}

// New (and Close) start a sequence that does not loop: the mark and the engine both off.
TEST_F(MainWindowFiles, NewEndsTheEndlessLoop) {
    startShown();
    IMenuBar& menu = window->menuBar();
    for (unsigned long item : {kNewItem, kCloseItem}) {
        ASSERT_TRUE(IUserInput::selectMenuItem(menu, kEndlessLoopItem));
        IApplication::current().processEvents();
        ASSERT_TRUE(menu.isItemChecked(kEndlessLoopItem));
        ASSERT_TRUE(window->transport()->engine()->isEndlessLoop());
        ASSERT_TRUE(IUserInput::selectMenuItem(menu, item));
        IApplication::current().processEvents();
        EXPECT_FALSE(menu.isItemChecked(kEndlessLoopItem)) << item;
        EXPECT_FALSE(window->transport()->engine()->isEndlessLoop()) << item;
    }
}

// The comments window's tool bar works on the comments field's selection through the
// clipboard: cut, paste, copy and clear (which keeps the clipboard); never on the copyright.
TEST_F(MainWindowFiles, CommentsToolBarEditsTheSelection) {
    startShown();
    press(kCommentsButton);
    IComments& c = comments();
    IUserInput::activate(c);
    IMultiLineEdit& field = c.commentsField();
    field.setFocus();
    IApplication::current().processEvents();
    IUserInput::typeText(field, "one two");
    IApplication::current().processEvents();
    // The first line, dragged over from its start to past its end.
    const int line = field.size().height() - 10;
    auto selectLine = [&] {
        IUserInput::drag(field, IPoint(4, line), IPoint(field.size().width() - 20, line));
        IApplication::current().processEvents();
    };
    auto tool = [&](unsigned long id) { press(c.toolButton(id)); };
    selectLine();
    tool(kCommentsCutButton);
    EXPECT_EQ(c.commentsText(), "");
    tool(kCommentsPasteButton);
    EXPECT_EQ(c.commentsText(), "one two");
    selectLine();
    tool(kCommentsCopyButton);
    EXPECT_EQ(c.commentsText(), "one two");
    tool(kCommentsPasteButton);
    EXPECT_EQ(c.commentsText(), "one two");  // the copy replaced its own selection
    IUserInput::typeText(field, " three");
    IApplication::current().processEvents();
    selectLine();
    tool(kCommentsClearButton);
    EXPECT_EQ(c.commentsText(), "");
    tool(kCommentsPasteButton);
    EXPECT_EQ(c.commentsText(), "one two");  // the clipboard still holds the copy
    EXPECT_EQ(commentsText, "one two");

    c.copyrightField().setFocus();
    IApplication::current().processEvents();
    IUserInput::typeText(c.copyrightField(), "(c) Me");
    IApplication::current().processEvents();
    for (unsigned long id : {kCommentsCutButton, kCommentsClearButton, kCommentsPasteButton})
        tool(id);
    EXPECT_EQ(c.copyrightText(), "(c) Me");
}
