#include <gtest/gtest.h>

#include <filesystem>

#include "engine/recorder/AudioRecorderTexts.hpp"
#include "engine/recorder/IAudioRecorder.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/wave/IWaveSound.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "engine/wrapper/RealTimeMidiErrorTexts.hpp"
#include "mainwin/ICellGrid.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IUserInput.hpp"
#include "sequence/ProgramIdentity.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"

namespace {

// A stand-in mixer, for the tests only: it counts how often the main window asks it to
// refresh its list.
class TestMixer : public IMixerWindowPart {
  public:
    explicit TestMixer(IWindow* owner)
        : m_frame(15625, IWindow::desktopWindow(), owner, IRectangle(),
                  IFrameWindow::defaultStyle(), "Test Mixer") {}
    IFrameWindow& frame() override { return m_frame; }
    void updateVolumeList() override { ++updates; }
    void sequenceReplaced() override { ++replaced; }
    int updates = 0;
    int replaced = 0;

  private:
    IFrameWindow m_frame;
};

class MainWindowStart : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        SecondaryWindowRegistry::registerFactory(
            SecondaryWindowKind::mixer,
            [](const SecondaryWindowContext& c) { return std::make_unique<TestMixer>(c.owner); });
    }
    void TearDown() override {
        MainWindowFixture::TearDown();
        SecondaryWindowRegistry::unregisterFactory(SecondaryWindowKind::mixer);
    }
};

const char* const kSettings = "SEQUENCE.INI";

int threadCount() {
    return int(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                             std::filesystem::directory_iterator()));
}

IString paddedPortName() {
    std::string name = rtmidiVirtualPortName;
    name.resize(32, ' ');
    return name;
}

}  // namespace

// Every road of the start as one table: MIDI virtual, off or recording-only; audio on or
// failing; a profile missing, empty, without "Colors", partial or damaged. Each ends in a
// window of 33 rows with the state's controls, the error windows and boxes it should show,
// and the profile it should leave.
TEST_F(MainWindowStart, StartRoads) {
    struct Case {
        const char* name;
        MidiRoad midi;
        AudioRoad audio;
        const char* profile;  // nullptr: no file
        int midiDisabled;
        bool recordingUnavailable;
        int digitalAudio;
        int errorCode;  // of the one error window shown, 0 for none
        int boxes;
        bool firstRunWritten;
    } cases[] = {
        {"missing profile", MidiRoad::virtualPort, AudioRoad::null, nullptr, 0, false, 1, 0, 0,
         true},
        {"empty profile", MidiRoad::virtualPort, AudioRoad::null, "", 0, false, 1, 0, 0, true},
        {"no Colors", MidiRoad::virtualPort, AudioRoad::null,
         "#kestrune-profile 1\n[Advanced]\nDivision=#961\n", 0, false, 1, 0, 0, true},
        {"partial", MidiRoad::virtualPort, AudioRoad::null,
         "#kestrune-profile 1\n[Colors]\nVol Fore=#1193046\n[MixerPos]\nXValue=#5\nYValue=#6\n"
         "[File History]\nFile1=/a.mid\nFile3=/c.mid\n",
         0, false, 1, 0, 0, false},
        {"damaged", MidiRoad::virtualPort, AudioRoad::null, "not a profile\n", 0, false, 1, 0, 1,
         true},
        {"MIDI off", MidiRoad::none, AudioRoad::null, nullptr, 1, false, 1, 7008, 0, true},
        {"recording only", MidiRoad::recordingOnly, AudioRoad::null, nullptr, 0, true, 1, 7018, 0,
         true},
        {"audio failing", MidiRoad::virtualPort, AudioRoad::failing, nullptr, 0, false, 0, 0, 1,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        if (c.profile) writeFile(kSettings, c.profile);
        boxes.clear();
        errorWindows.clear();
        start(c.midi, c.audio);
        ASSERT_TRUE(window);
        IKestruneSequencer& w = *window;
        EXPECT_EQ(w.trackGrid().rowCount(), 33);
        EXPECT_EQ(w.sequence().numberOfElements(), 33u);
        EXPECT_EQ(w.midiDisabled(), c.midiDisabled);
        EXPECT_EQ(w.transport() == nullptr, c.midiDisabled == 1);
        EXPECT_EQ(w.recordingUnavailable(), c.recordingUnavailable);
        EXPECT_EQ(w.digitalAudio(), c.digitalAudio);
        EXPECT_EQ(freeAudioVoices.load(), c.digitalAudio ? 32 : 0);
        std::vector<IString> expectedErrors;
        if (c.errorCode) expectedErrors.push_back(realTimeMidiErrorText(c.errorCode).title);
        EXPECT_EQ(errorWindows, expectedErrors);
        // The recorder's own complaint about its capture device is not the start-up's.
        int startBoxes = 0;
        for (const auto& b : boxes)
            if (b.title != kAudioRecorderMciErrorTitle) ++startBoxes;
        EXPECT_EQ(startBoxes, c.boxes);
        // MIDI off: the mixer is neither opened nor openable; else Autostart's absence opens it.
        bool mixerOpen = w.secondaryWindow(SecondaryWindowKind::mixer) != nullptr;
        EXPECT_EQ(mixerOpen, c.midiDisabled == 0);
        EXPECT_EQ(w.button(kMixerButton)->isEnabled(), c.midiDisabled == 0);
        std::vector<unsigned long> windowItems = w.menuBar().itemIds(kWindowMenu);
        EXPECT_EQ(windowItems.size(), c.midiDisabled == 0 ? 1u : 0u);
        EXPECT_EQ(w.menuBar().isItemEnabled(kMixerItem), c.midiDisabled == 0);
        EXPECT_TRUE(w.menuBar().isItemChecked(kMidiThruItem));
        EXPECT_EQ(w.button(kPlayButton)->isEnabled(), c.midiDisabled == 0);
        EXPECT_FALSE(w.button(kPauseButton)->isEnabled());
        EXPECT_TRUE(w.menuBar().isItemEnabled(kHelpIndexItem));
        IProfile profile(kSettings);
        EXPECT_TRUE(profile.containsApplication("Colors"));
        if (c.firstRunWritten) {
            EXPECT_EQ(profile.integerWithKey("Width", "WindowSize"), 627);
            EXPECT_EQ(profile.elementWithKey("Input Port", "Connections"),
                      c.midi == MidiRoad::none ? IString("None Available") : paddedPortName());
        } else {
            EXPECT_EQ(w.gridColors().pairs[GridColorSettings::vol].foreground, 0x123456u);
            EXPECT_EQ(profile.elementWithKey("Default", "Drum Grid"),
                      "MIDI Default Percussion List");
            EXPECT_EQ(w.menuBar().itemText(kFirstHistoryItem), "~0 /a.mid");
            EXPECT_FALSE(w.menuBar().hasItem(kFirstHistoryItem + 1));
            EXPECT_EQ(w.menuBar().itemText(kFirstHistoryItem + 2), "~2 /c.mid");
        }
        if (std::string(c.name) == "damaged") {
            EXPECT_EQ(fileText(std::string(kSettings) + ".damaged"), "not a profile\n");
        }
        if (std::string(c.name) == "no Colors") {
            EXPECT_EQ(profile.integerWithKey("Division", "Advanced"), 480);
        }
        window.reset();
        EXPECT_EQ(freeAudioVoices.load(), 0);
        EXPECT_EQ(applicationInstanceCount(), 0);
    }
}

// "Autostart" decides which windows open (absent: the mixer); the stored Division is for new
// sequences only: the start's empty sequence has 480 ticks per quarter.
TEST_F(MainWindowStart, AutostartAndDivision) {
    struct Case {
        const char* autostart;
        bool mixerOpens;
    } cases[] = {{"", true},
                 {"[Autostart]\nMixer Window=#0\nBars Window=#0\n", false},
                 {"[Autostart]\nMixer Window=#2\n", true}};
    for (const auto& c : cases) {
        start();
        window.reset();
        std::string text = fileText(kSettings) + c.autostart + "[Advanced]\nDivision=#960\n";
        writeFile(kSettings, text);
        start();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->secondaryWindow(SecondaryWindowKind::mixer) != nullptr, c.mixerOpens)
            << c.autostart;
        EXPECT_EQ(window->division(), 960);
        EXPECT_EQ(sequenceHeader.division, 480);
        window.reset();
        std::filesystem::remove(pathOf(kSettings));
    }
}

// A window built through its factory is shown with its ~Window entry, asked for its list,
// and told when the tracks are replaced.
TEST_F(MainWindowStart, KeptWindowHearsOfTheSequence) {
    start();
    auto* mixer = dynamic_cast<TestMixer*>(window->secondaryWindow(SecondaryWindowKind::mixer));
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->frame().isVisible());
    EXPECT_EQ(mixer->updates, 1);
    EXPECT_EQ(window->menuBar().itemText(kMixerItem), "~Mixer");
    window->notifySequenceReplaced();
    EXPECT_EQ(mixer->replaced, 1);
    EXPECT_EQ(mixer->updates, 2);
    EXPECT_FALSE(window->secondaryWindow(SecondaryWindowKind::bars));
}

// The second start selects the ports the first run wrote, blank-padded to 32 characters.
TEST_F(MainWindowStart, SecondStartSelectsStoredPorts) {
    start();
    window.reset();
    start();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->inputPortName(), paddedPortName());
    IRealTimeMidi* midi = window->realTimeMidi();
    EXPECT_NE(midi->inputInstance(), 0u);
    EXPECT_EQ(midi->inputInstance(), midi->applicationInstanceAt(0));
    EXPECT_EQ(midi->outputInstance(), midi->applicationInstanceAt(0));
}

// A construction that fails late leaves nothing open; Retry after the cause is gone builds
// one window with one set of application instances and one engine.
TEST_F(MainWindowStart, RetryBuildsOneWindow) {
    std::filesystem::create_directories(m_dir / kPatchProfileName);
    int asked = 0;
    boxAnswer = [&](const IMessageBox::Question& q) {
        if (q.style & IMessageBox::retryCancelButton) {
            ++asked;
            EXPECT_EQ(applicationInstanceCount(), 0);
            EXPECT_EQ(freeAudioVoices.load(), 0);
            std::filesystem::remove_all(m_dir / kPatchProfileName);
            return IMessageBox::retry;
        }
        return IMessageBox::ok;
    };
    start();
    ASSERT_TRUE(window);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(applicationInstanceCount(), 1);
    EXPECT_NE(window->transport(), nullptr);
    EXPECT_EQ(window->midiDisabled(), 0);
}

// Cancel ends with no window and nothing of the subsystem left.
TEST_F(MainWindowStart, CancelLeavesNothing) {
    std::filesystem::create_directories(m_dir / kPatchProfileName);
    boxAnswer = [](const IMessageBox::Question& q) {
        return (q.style & IMessageBox::retryCancelButton) ? IMessageBox::cancel : IMessageBox::ok;
    };
    arrange(MidiRoad::virtualPort, AudioRoad::null);
    int threadsBefore = threadCount();
    window = constructMainWindow();
    EXPECT_FALSE(window);
    EXPECT_EQ(applicationInstanceCount(), 0);
    EXPECT_EQ(freeAudioVoices.load(), 0);
    EXPECT_TRUE(waitFor([&] { return threadCount() <= threadsBefore; }))
        << threadCount() << " threads, " << threadsBefore << " before";
}

// The frame's place: 800 pixels wide is compact, 801 is not; a stored placement wins.
TEST_F(MainWindowStart, PlacementByScreen) {
    struct Case {
        ISize screen;
        IRectangle expected;
    } cases[] = {
        {{800, 600}, {30, 600 - 700, 722, 600}},
        {{801, 768}, {30, 768 - 618, 722, 768}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(pathOf(kSettings));
        IApplication::current().setScreenSizeOverride(c.screen);
        start();
        EXPECT_EQ(window->screenWidth(), c.screen.width());
        EXPECT_EQ(window->rect().size(), c.expected.size()) << c.screen.width();
        EXPECT_EQ(window->rect().left(), c.expected.left());
        EXPECT_EQ(window->rect().bottom(), c.expected.bottom());
        window.reset();
    }
    // The first run wrote (30, h - 588) 627 x 568 for this start.
    start();
    EXPECT_EQ(window->rect(), IRectangle(30, 768 - 588, 30 + 627, 768 - 588 + 568));
}
