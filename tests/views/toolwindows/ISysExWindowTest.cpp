#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/rtmidi/RtMidiJackBackend.hpp"
#include "platform/sound/IJackClient.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IFileDialog.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IMultiLineEdit.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IUserInput.hpp"
#include "tests/platform/rtmidi/JackMidiPeer.hpp"
#include "tests/platform/sound/JackTestServer.hpp"
#include "tests/support/TemporaryDirectory.hpp"
#include "tests/views/toolwindows/ToolWindowFixture.hpp"
#include "views/ISysExEvent.hpp"
#include "views/ISysExWindow.hpp"
#include "views/SysExLibrarianTexts.hpp"

using namespace std::chrono_literals;

namespace {

SysExBytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return SysExBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string longMessageText(std::size_t size) {
    std::string text = "F0 ";
    for (std::size_t i = 1; i + 1 < size; ++i) text += "11 ";
    return text + "F7";
}

class SysExLibrarian : public ToolWindowTest {
  protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        m_window = std::make_unique<ISysExWindow>(ISysExWindow::windowId, IWindow::desktopWindow(),
                                                  nullptr, m_midi.get(), 1280);
        m_window->initializePart();
        m_window->show();
        IUserInput::activate(*m_window);
        settle();
        IMessageBox::setTestAnswerer([this](const IMessageBox::Question& q) {
            m_boxes.push_back(q.text.str());
            return m_answer;
        });
    }
    void TearDown() override {
        m_window.reset();
        IFrameWindow::clearModalTestAnswerer();
        IFileDialog::clearTestAnswerer();
        ToolWindowTest::TearDown();
    }

    void clickButton(IPushButton& button) {
        IUserInput::click(button, IPoint(5, 5));
        settle();
    }
    IContainerObject& row(unsigned long index) { return *m_window->messageList().objectAt(index); }
    // The editor answers with these words and description, as a user types them and OK.
    void editorAnswers(const std::string& words, const std::string& description) {
        IFrameWindow::setModalTestAnswerer([words, description](IFrameWindow& frame) {
            auto& editor = dynamic_cast<ISysExEvent&>(frame);
            editor.bytesField().setText(IString(words));
            editor.descriptionField().setText(IString(description));
            editor.okButton().click();
            return editor.result();
        });
    }
    void addMessage(const std::string& words, const std::string& description) {
        clickButton(m_window->addButton());
        IUserInput::selectRecord(m_window->messageList(),
                                 row(m_window->messageList().objectCount() - 1));
        editorAnswers(words, description);
        clickButton(m_window->editButton());
    }
    void chooseFile(const std::string& name) {
        IFileDialog::setTestAnswerer([name](const IFileDialog::Request&) {
            return IFileDialog::Answer{true, IString(name)};
        });
    }

    std::unique_ptr<ISysExWindow> m_window;
    std::vector<std::string> m_boxes;
    IMessageBox::Response m_answer = IMessageBox::yes;
};

}  // namespace

// Add and Edit by clicks fill the list; Transmit sends the selected message, Send All every
// whole one in order, the long one whole; empty and split ones are never sent.
TEST_F(SysExLibrarian, TransmitAndSendAll) {
    addMessage("F0 41 10 F7", "Roland");
    addMessage(longMessageText(200), "Long");
    clickButton(m_window->addButton());  // no bytes
    EXPECT_EQ(m_window->messageList().objectCount(), 3u);
    EXPECT_TRUE(m_window->modified());
    saveScreenshotIfRequested(*m_window, "sysex-librarian");

    IUserInput::selectRecord(m_window->messageList(), row(1));
    m_backend->clearLog();
    clickButton(m_window->transmitButton());
    ASSERT_TRUE(m_backend->waitForLog(1, 2s));
    EXPECT_EQ(received().front().size(), 200u);

    m_backend->clearLog();
    clickButton(m_window->sendAllButton());
    ASSERT_TRUE(m_backend->waitForLog(2, 2s));
    const auto sent = received();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], (SysExBytes{0xF0, 0x41, 0x10, 0xF7}));
    EXPECT_EQ(sent[1].size(), 200u);
}

// The librarian on the JACK backend of a private dummy server, its output the synth client's
// input, which keeps every byte.
class SysExLibrarianThroughJack : public SysExLibrarian {
  protected:
    void SetUp() override {
        KESTRUNE_START_JACK_SERVER(m_server, 44100, 256);
        ASSERT_TRUE(m_synth.open());
        SysExLibrarian::SetUp();
    }
    void TearDown() override {
        SysExLibrarian::TearDown();
        m_synth.close();
        IJackClient::instance().close();
        m_server.stop();
    }
    void installBackend() override {
        ASSERT_EQ(rtmidiInstallBackend(std::make_unique<RtMidiJackBackend>()), 0)
            << rtmidiBackendDescription();
    }
    // JACK carries a new connection from a later cycle on: what is measured starts once a
    // probe (a note-off) has come through.
    bool awaitLiveOutput() {
        for (int attempt = 0; attempt < 50; ++attempt) {
            RtMidiMessage probe{};
            probe.instance = m_midi->outputInstance();
            probe.status = 0x8F;
            if (rtmidiSend(&probe, 1) != RtMidiResult::ok) return false;
            if (m_synth.waitForEvents(1, 1s)) {
                std::this_thread::sleep_for(50ms);  // a probe sent twice may still come
                return true;
            }
        }
        return false;
    }
    std::vector<SysExBytes> arrivedSince(std::size_t from) const {
        std::vector<SysExBytes> arrived;
        for (std::size_t i = from; i < m_synth.keptCount(); ++i)
            arrived.push_back(m_synth.allBytes(i));
        return arrived;
    }

    JackTestServer m_server;
    JackMidiPeer m_synth;
};

// Transmit and Send All reach a JACK synth's port whole and in order, a long message in
// one piece; the empty one is never sent.
TEST_F(SysExLibrarianThroughJack, TransmitAndSendAllArriveWhole) {
    SysExBytes longMessage{0xF0};
    for (int i = 1; i < 999; ++i) longMessage.push_back(static_cast<std::uint8_t>(i % 128));
    longMessage.push_back(0xF7);
    std::string words;
    for (std::uint8_t byte : longMessage) {
        char word[4];
        std::snprintf(word, sizeof word, "%02X ", byte);
        words += word;
    }
    addMessage("F0 41 10 F7", "Roland");
    addMessage(words.substr(0, words.size() - 1), "Long");
    clickButton(m_window->addButton());  // no bytes
    ASSERT_TRUE(awaitLiveOutput());

    std::size_t base = m_synth.keptCount();
    IUserInput::selectRecord(m_window->messageList(), row(1));
    clickButton(m_window->transmitButton());
    ASSERT_TRUE(m_synth.waitForEvents(base + 1, 5s));
    EXPECT_EQ(arrivedSince(base), std::vector<SysExBytes>{longMessage});

    base = m_synth.keptCount();
    clickButton(m_window->sendAllButton());
    ASSERT_TRUE(m_synth.waitForEvents(base + 2, 5s));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(arrivedSince(base), (std::vector<SysExBytes>{{0xF0, 0x41, 0x10, 0xF7}, longMessage}));
}

// An OK in the editor opened by a double click or Enter also marks the librarian modified.
TEST_F(SysExLibrarian, OpenByDoubleClickOrEnterMarksModified) {
    ILinkedSequence<CEvent> list = SysExLibrary().toEvents(false);
    CEvent bare;
    bare.setKind(kKindSysExF0);
    for (unsigned char b : {0xF0, 0x01, 0xF7}) bare.bytes().addAsLast(b);
    list.addAsLast(bare);
    list.addAsLast(bare);
    m_window->loadFromTrack(list);
    EXPECT_FALSE(m_window->modified());
    editorAnswers("F0 02 F7", "Two");
    IUserInput::openRecord(m_window->messageList(), row(0));
    settle();
    EXPECT_TRUE(m_window->modified());
    EXPECT_EQ(m_window->library().messages()[0].bytes, (SysExBytes{0xF0, 0x02, 0xF7}));

    m_window->loadFromTrack(list);  // a fresh load clears the flag
    list.addAsLast(bare);
    m_window->clearMessages();
    m_window->loadFromTrack(list);
    EXPECT_FALSE(m_window->modified());
    editorAnswers("F0 03 F7", "Three");
    IUserInput::pressEnterOnRecord(m_window->messageList(), row(0));
    settle();
    EXPECT_TRUE(m_window->modified());
}

// Save and Open through the menu: the file holds the messages back to back, a file read
// into an empty librarian numbers on; a bad file is refused whole with its offset; a failed
// save keeps the old file and the flag.
TEST_F(SysExLibrarian, SaveAndOpenFiles) {
    TemporaryDirectory dir;
    const std::string path = dir.file("bank.syx");
    addMessage("F0 41 10 F7", "");
    addMessage("F0 43 F7", "");
    chooseFile(path);
    ASSERT_TRUE(
        IUserInput::selectMenuItem(m_window->menuBar(), ISysExWindow::windowId + kSaveCommand));
    settle();
    EXPECT_EQ(fileBytes(path), (SysExBytes{0xF0, 0x41, 0x10, 0xF7, 0xF0, 0x43, 0xF7}));
    EXPECT_FALSE(m_window->modified());

    m_window->clearMessages();
    chooseFile(path);
    ASSERT_TRUE(
        IUserInput::selectMenuItem(m_window->menuBar(), ISysExWindow::windowId + kOpenCommand));
    settle();
    ASSERT_EQ(m_window->library().size(), 2u);
    clickButton(m_window->addButton());
    EXPECT_EQ(m_window->library().messages().back().number, 3);

    const std::string bad = dir.file("bad.syx");
    std::ofstream(bad, std::ios::binary) << std::string("\xF0\x01\xF7\xF0\x02", 5);
    m_boxes.clear();
    m_window->openFile(bad);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("bad.syx"), std::string::npos);
    EXPECT_NE(m_boxes[0].find("offset 3"), std::string::npos);
    EXPECT_EQ(m_window->library().size(), 3u);

    // The name is a directory: nothing can be created there.
    const std::string blocked = dir.file("blocked.syx");
    std::filesystem::create_directory(blocked);
    std::ofstream(blocked + "/keep") << "x";
    m_boxes.clear();
    m_window->saveFile(blocked);
    EXPECT_EQ(m_boxes, (std::vector<std::string>{kFileExists, kCantCreateFile + blocked}));
    EXPECT_TRUE(m_window->modified());
    EXPECT_TRUE(std::filesystem::exists(blocked + "/keep"));

    m_answer = IMessageBox::no;
    m_boxes.clear();
    m_window->saveFile(path);
    EXPECT_EQ(m_boxes, (std::vector<std::string>{kFileExists}));
    EXPECT_TRUE(m_window->modified());
}

// A split message read from a sequence file goes back into sequence files as it came, but
// is never sent nor written to a .syx file.
TEST_F(SysExLibrarian, SplitMessagesAreKeptButNeverSentNorSaved) {
    ILinkedSequence<CEvent> list;
    for (std::vector<unsigned char> bytes : {std::vector<unsigned char>{0xF0, 0x01, 0x02},
                                             std::vector<unsigned char>{0xF0, 0x03, 0xF7}}) {
        CEvent event;
        event.setKind(kKindSysExF0);
        for (unsigned char b : bytes) event.bytes().addAsLast(b);
        list.addAsLast(event);
    }
    m_window->loadFromTrack(list);
    m_backend->clearLog();
    clickButton(m_window->sendAllButton());
    m_backend->waitForLog(1, 2s);
    EXPECT_EQ(received(), (std::vector<SysExBytes>{{0xF0, 0x03, 0xF7}}));

    TemporaryDirectory dir;
    const std::string path = dir.file("split.syx");
    m_window->saveFile(path);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("Message 1"), std::string::npos) << m_boxes[0];
    EXPECT_FALSE(std::filesystem::exists(path));

    const ILinkedSequence<CEvent> events = m_window->storeToTrack(false);
    ASSERT_EQ(events.numberOfElements(), 2u);
    EXPECT_EQ(events.firstElement().numberOfBytes(), 3u);
    EXPECT_EQ(events.firstElement().byteAt(3), 0x02);
}

// E~xit hides the librarian; when it was the active window (as it is when the user picks
// the item) its owner becomes active, else the window that was active stays so.
TEST_F(ToolWindowTest, ExitGivesTheOwnerTheFocusWhenActive) {
    IFrameWindow owner(30, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 300, 200));
    IFrameWindow other(31, IWindow::desktopWindow(), nullptr, IRectangle(0, 0, 300, 200));
    owner.show();
    other.show();
    for (bool byMenu : {true, false}) {
        SCOPED_TRACE(byMenu);
        ISysExWindow librarian(ISysExWindow::windowId, IWindow::desktopWindow(), &owner,
                               m_midi.get(), 1280);
        librarian.initializePart();
        librarian.show();
        IUserInput::activate(byMenu ? static_cast<IFrameWindow&>(librarian) : other);
        settle();
        if (byMenu)
            ASSERT_TRUE(IUserInput::selectMenuItem(librarian.menuBar(),
                                                   ISysExWindow::windowId + kExitCommand));
        else
            librarian.exitWindow();
        settle();
        EXPECT_FALSE(librarian.isVisible());
        EXPECT_EQ(owner.isActive(), byMenu);
        EXPECT_EQ(other.isActive(), !byMenu);
    }
}
