#include <chrono>
#include <thread>

#include "engine/transport/IMidiEngine.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/ICircularSlider.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IObjectWindow.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IUserInput.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/views/toolwindows/ToolWindowFixture.hpp"
#include "views/ILevelBar.hpp"
#include "views/IMixerStrip.hpp"
#include "views/ITrackMixer.hpp"
#include "views/MixerTexts.hpp"

using namespace std::chrono_literals;

namespace {

class Mixer : public ToolWindowTest {
  protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        m_owner = std::make_unique<IObjectWindow>(15000);
        setTracks(33);
        m_transport =
            std::make_unique<IMidiTimerServices>(&m_sequence, m_midi.get(), m_owner.get());
    }
    void TearDown() override {
        m_mixer.reset();
        m_transport.reset();
        setTracks(0);
        m_owner.reset();
        ToolWindowTest::TearDown();
    }

    void setTracks(int count) {
        while (int(m_sequence.numberOfElements()) > count) {
            delete m_sequence.lastElement();
            m_sequence.removeLast();
        }
        while (int(m_sequence.numberOfElements()) < count) {
            auto* track =
                new IMidiTrack(int(m_sequence.numberOfElements()) + 1, nullptr, m_midi.get());
            m_sequence.addAsLast(track);
        }
    }
    void open(int screenWidth = 1280) {
        m_mixer = std::make_unique<ITrackMixer>(m_midi.get(), kMixerWindowId,
                                                IWindow::desktopWindow(), nullptr, &m_sequence,
                                                m_transport.get(), &m_modified, screenWidth,
                                                ITrackMixer::defaultFramingSpec(screenWidth));
        m_mixer->initializePart();
        m_mixer->show();
        IUserInput::activate(*m_mixer);
        settle();
    }
    IMidiTrack& track(int position) { return *m_sequence.elementAtPosition(std::size_t(position)); }
    IMidiEngine& engine() { return *m_transport->engine(); }

    std::unique_ptr<IObjectWindow> m_owner;
    ISequence<IMidiTrack*> m_sequence;
    std::unique_ptr<IMidiTimerServices> m_transport;
    std::unique_ptr<ITrackMixer> m_mixer;
    int m_modified = 0;
};

}  // namespace

// updateVolumeList fits the strips to the track list: strip n drives track n + 1 (track 1
// alone when that is all), strips past 32 have no level bar, unused bars are dimmed; the
// dials take the tracks' volumes and the echo boxes and flags are cleared.
TEST_F(Mixer, StripsFollowTheTrackList) {
    open();
    EXPECT_EQ(m_mixer->stripCount(), 32u);
    struct Case {
        int tracks;
        std::size_t strips;
        int litBars;
    } cases[] = {{1, 1, 1}, {2, 1, 1}, {33, 32, 32}, {34, 33, 32}, {10, 9, 9}};
    for (const Case& c : cases) {
        setTracks(c.tracks);
        track(c.tracks).setVolume(42);
        engine().echoTracks[3].store(1);
        m_mixer->strip(1).echoBox().select();
        m_mixer->updateVolumeList();
        settle();
        ASSERT_EQ(m_mixer->stripCount(), c.strips) << c.tracks;
        EXPECT_EQ(m_mixer->strip(int(c.strips)).volumeDial().value(), 42) << c.tracks;
        EXPECT_FALSE(m_mixer->strip(1).echoBox().isSelected());
        EXPECT_EQ(engine().echoTracks[3].load(), 0);
        for (int i = 0; i < 32; ++i) EXPECT_EQ(m_mixer->levelBar(i).isLit(), i < c.litBars) << i;
        track(c.tracks).setVolume(100);
    }
    EXPECT_EQ(m_modified, 0);
}

// A 34th track's strip has no level bar; its dial, turned by the user, still sets the
// track's volume and marks the sequence modified.
TEST_F(Mixer, StripPastThe32ndSetsItsTrack) {
    setTracks(34);
    open();
    m_mixer->updateVolumeList();
    settle();
    IMixerStrip& last = m_mixer->strip(33);
    EXPECT_EQ(last.levelBar(), nullptr);
    IUserInput::turnDial(last.volumeDial(), 30);
    settle();
    EXPECT_EQ(track(34).volume(), 30);
    EXPECT_EQ(m_modified, 1);
    IUserInput::turnDial(m_mixer->strip(1).volumeDial(), 5);
    settle();
    EXPECT_EQ(m_mixer->levelBar(0).value(), 5);
}

// The pan dial sends Control Change 10 on the track's channel from its port's instance; a
// port this machine lacks falls back to the selected output.
TEST_F(Mixer, PanSendsFromTheTracksPort) {
    setTracks(3);
    track(2).setChannel(0);
    track(3).setChannel(4);
    track(3).setPort(6);
    open();
    m_mixer->updateVolumeList();
    settle();
    m_backend->clearLog();
    IUserInput::turnDial(m_mixer->strip(1).panDial(), 127);
    IUserInput::turnDial(m_mixer->strip(2).panDial(), 0);
    settle();
    ASSERT_TRUE(m_backend->waitForLog(2, 2s));
    EXPECT_EQ(received(),
              (std::vector<std::vector<std::uint8_t>>{{0xB0, 0x0A, 0x7F}, {0xB4, 0x0A, 0x00}}));
}

// The echo panel starts from the engine's values and writes every change into it; the
// strips' boxes set their tracks' flags and "Enable" the engine's switch, which it shows.
TEST_F(Mixer, EchoSettingsReachTheEngine) {
    open();
    m_mixer->updateVolumeList();
    settle();
    EXPECT_EQ(m_mixer->delaySpin().value(), engine().echoDelay.load());
    EXPECT_EQ(m_mixer->damperSpin().value(), 50);
    EXPECT_EQ(m_mixer->decaySpin().value(), 20);
    for (int tabs = 0; tabs < 200 && !m_mixer->delaySpin().hasFocus(); ++tabs)
        IUserInput::pressKey(*m_mixer, IKeyboardEvent::tab);
    ASSERT_TRUE(m_mixer->delaySpin().hasFocus());
    IUserInput::pressKey(m_mixer->delaySpin(), IKeyboardEvent::end);
    IUserInput::pressKey(m_mixer->delaySpin(), IKeyboardEvent::backSpace);
    IUserInput::typeText(m_mixer->delaySpin(), "1");
    settle();
    EXPECT_EQ(engine().echoDelay.load(), 301);

    IUserInput::check(m_mixer->strip(2).echoBox());
    settle();
    EXPECT_EQ(engine().echoTracks[3].load(), 1);
    IUserInput::check(m_mixer->enableBox());
    settle();
    EXPECT_TRUE(engine().isEcho());
    engine().setEcho(false);  // a new sequence switches echo off
    m_mixer->updateVolumeList();
    EXPECT_FALSE(m_mixer->enableBox().isSelected());
}

// The mixer stays live while playing: echo settings, flags, the switch and volumes change
// while the engine's thread reads them (run under ThreadSanitizer too).
TEST_F(Mixer, ChangesWhilePlaying) {
    setTracks(2);
    IMidiTrack& piano = track(2);
    piano.setChannel(0);
    for (int i = 0; i < 32; ++i) {
        CEvent::Bytes on, off;
        for (unsigned char b : {0x90, 0x3C, 0x40}) on.addAsLast(b);
        for (unsigned char b : {0x80, 0x3C, 0x00}) off.addAsLast(b);
        piano.appendEvent(CEvent(i == 0 ? 0 : 60, kKindChannel, on));
        piano.appendEvent(CEvent(60, kKindChannel, off));
    }
    track(1).rebuildMeterMap();
    track(1).rebuildTempoMap();
    for (int p = 1; p <= 2; ++p) track(p).computeLength();
    m_transport->resetForSequence();
    open();
    m_mixer->updateVolumeList();
    settle();
    m_transport->playFrom();
    IUserInput::check(m_mixer->enableBox());
    IUserInput::check(m_mixer->strip(1).echoBox());
    for (int step = 0; step < 20 && m_transport->isPlaying(); ++step) {
        IUserInput::turnDial(m_mixer->strip(1).volumeDial(), 50 + step);
        m_mixer->delaySpin().spinTo(100 + step);
        m_mixer->decaySpin().spinTo(10 + step);
        settle();
        std::this_thread::sleep_for(10ms);
    }
    m_transport->stop();
    settle();
    EXPECT_GT(m_backend->logSize(), 0u);
    EXPECT_EQ(engine().echoTracks[2].load(), 1);
    EXPECT_EQ(engine().echoDelay.load(), int(m_mixer->delaySpin().value()));
    EXPECT_EQ(piano.volume(), m_mixer->strip(1).volumeDial().value());
}

// Bars in use light green from the bottom, unused ones are dim; the pictures of the mixer.
TEST_F(Mixer, LevelBarsAndPictures) {
    setTracks(10);
    open();
    m_mixer->updateVolumeList();
    settle();
    EXPECT_EQ(windowPixel(m_mixer->levelBar(0), IPoint(5, 1)), IColor(0, 255, 0));
    EXPECT_EQ(windowPixel(m_mixer->levelBar(20), IPoint(5, 1)), IColor(63, 74, 53));
    saveScreenshotIfRequested(*m_mixer, "mixer");
    m_mixer.reset();
    open(800);
    m_mixer->updateVolumeList();
    settle();
    saveScreenshotIfRequested(*m_mixer, "mixer-compact");
}

// The close only hides it, keeping strips, dials and echo settings.
TEST_F(Mixer, CloseHides) {
    open();
    m_mixer->updateVolumeList();
    IUserInput::turnDial(m_mixer->strip(3).panDial(), 20);
    IUserInput::closeByWindowManager(*m_mixer);
    settle();
    EXPECT_FALSE(m_mixer->isVisible());
    m_mixer->show();
    settle();
    EXPECT_EQ(m_mixer->strip(3).panDial().value(), 20);
    EXPECT_EQ(m_mixer->stripCount(), 32u);
}
