#include <chrono>
#include <thread>

#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IUserInput.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/views/toolwindows/ToolWindowFixture.hpp"
#include "views/IBarsCanvas.hpp"
#include "views/IBarsWindow.hpp"

using namespace std::chrono_literals;

namespace {

class BarsWindow : public ToolWindowTest {
  protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        meterMap.removeAll();
        sequenceHeader = MidiFileHeader();
    }
    void TearDown() override {
        m_window.reset();
        for (IMidiTrack* track : m_tracks) delete track;
        ToolWindowTest::TearDown();
    }
    // A track with a note at each absolute tick.
    void addTrack(std::initializer_list<int> ticks) {
        auto* track = new IMidiTrack(int(m_tracks.numberOfElements()) + 1, nullptr, nullptr);
        int last = 0;
        for (int tick : ticks) {
            CEvent::Bytes bytes;
            for (unsigned char b : {0x90, 0x3C, 0x40}) bytes.addAsLast(b);
            track->appendEvent(CEvent(tick - last, kKindChannel, bytes));
            last = tick;
        }
        m_tracks.addAsLast(track);
    }
    void open() {
        m_window = std::make_unique<IBarsWindow>(IBarsWindow::windowId, IWindow::desktopWindow(),
                                                 nullptr, &m_tracks);
        m_window->initializePart();
        m_window->show();
        settle();
    }
    bool waitForLayouts(int count) {
        for (int i = 0; i < 2000 && m_window->layoutsShown() < count; ++i) {
            settle();
            std::this_thread::sleep_for(1ms);
        }
        settle();
        return m_window->layoutsShown() >= count;
    }

    ISequence<IMidiTrack*> m_tracks;
    std::unique_ptr<IBarsWindow> m_window;
};

}  // namespace

// A refresh shows a box per track after the conductor, from its first to its last bar; the
// canvas and ruler take the computed sizes.
TEST_F(BarsWindow, RefreshShowsTheBoxes) {
    addTrack({0});
    addTrack({0, 1920, 7680});
    addTrack({3840, 9000});
    addTrack({});
    open();
    EXPECT_TRUE(m_window->canvas().spans().empty());
    m_window->refresh();
    ASSERT_TRUE(waitForLayouts(1));
    const std::vector<BarSpanStruct> expected{{4, 1}, {5, 3}, {1, 1}};
    EXPECT_EQ(m_window->canvas().spans(), expected);
    EXPECT_EQ(m_window->canvas().minimumSize(), ISize(5 * 68 + 38, 4 * 24));
    EXPECT_EQ(m_window->ruler().minimumSize(), ISize(5 * 68 + 38, 20));
    saveScreenshotIfRequested(*m_window, "bars");
    // Inside the second box (bars 3 to 5), on its row.
    const int height = m_window->canvas().size().height();
    EXPECT_EQ(windowPixel(m_window->canvas(), IPoint(34 + 68 * 3, height - 20 - 23 - 4)),
              IColor(IColor::paleGray));
}

// Refreshes in a row end in the newest track list; the close only hides the window.
TEST_F(BarsWindow, RefreshesInARowShowTheNewest) {
    addTrack({0});
    open();
    for (int i = 0; i < 5; ++i) {
        addTrack({1920 * i + 1});
        m_window->refresh();
    }
    ASSERT_TRUE(waitForLayouts(1));
    for (int i = 0; i < 200 && m_window->canvas().spans().size() < 5; ++i) {
        settle();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(m_window->canvas().spans().size(), 5u);
    EXPECT_EQ(m_window->canvas().spans().back(), (BarSpanStruct{5, 5}));
    EXPECT_LE(m_window->computations(), 5);
    IUserInput::closeByWindowManager(*m_window);
    settle();
    EXPECT_FALSE(m_window->isVisible());
}

// Edits between refreshes never race with the worker: it reads only its snapshot (run
// under ThreadSanitizer too). The boxes end with the last edit.
TEST_F(BarsWindow, EditsDuringRefreshes) {
    addTrack({0});
    addTrack({0});
    open();
    IMidiTrack& edited = *m_tracks.elementAtPosition(2);
    CEvent::Bytes bytes;
    for (unsigned char b : {0x90, 0x3C, 0x40}) bytes.addAsLast(b);
    for (int i = 0; i < 50; ++i) {
        edited.appendEvent(CEvent(1920, kKindChannel, bytes));
        m_window->refresh();
        if (i % 10 == 0) settle();
    }
    const BarSpanStruct last{edited.lastBar(), 1};
    for (int i = 0; i < 2000 && (m_window->canvas().spans().empty() ||
                                 !(m_window->canvas().spans().back() == last));
         ++i) {
        settle();
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(m_window->canvas().spans().size(), 1u);
    EXPECT_EQ(m_window->canvas().spans().back(), last);
    EXPECT_EQ(edited.isAbsolute(), 0);
}
