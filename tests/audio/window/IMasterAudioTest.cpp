// The audio master settings dialog through its dials, on the offline audio library.

#include "audio/IMasterAudio.hpp"

#include <cstdlib>
#include <vector>

#include "mainwin/AudioLibrarySession.hpp"
#include "platform/audiodev/AudioDevice.hpp"
#include "platform/ui/ICircularSlider.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IStaticText.hpp"
#include "tests/audio/window/AudioWindowDriver.hpp"

using namespace audiowindow;

namespace {

// A result no library call gives: the block keeps it while nothing is sent.
constexpr int kNothingSent = -424242;

class MasterAudioDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("KESTRUNE_AUDIO", "offline", 1);
        ASSERT_EQ(audioStartup(), audioSuccess);
        ASSERT_EQ(audioSetupOutput({audioDefaultDevice, audioFormat16BitStereo, audioOutputRate}),
                  audioSuccess);
        control.result = kNothingSent;
    }
    void TearDown() override { EXPECT_EQ(audioShutdown(), audioSuccess); }

    // Opens the dialog as the menu command does; the script plays the user, then the frame
    // is closed as the user closes it.
    void open(std::function<void(IMasterAudio&)> script) {
        answers.answer<IMasterAudio>([script](IMasterAudio& dialog) {
            script(dialog);
            IUserInput::closeByWindowManager(dialog);
            settle();
        });
        EXPECT_EQ(openAudioMasterSettings(nullptr, &control), 0u);
    }

    std::vector<long> shown() {
        std::vector<long> values;
        open([&](IMasterAudio& dialog) {
            for (int i = 0; i < kMasterDialCount; ++i) values.push_back(dialog.dial(i).value());
        });
        return values;
    }

    ModalAnswers answers;
    ISoundControl control;
};

int inForce(int masterControl) {
    int value = -1;
    EXPECT_EQ(audioQueryMasterControl(masterControl, value), audioSuccess);
    return value;
}

}  // namespace

// The dials open at the values in force (the library's neutral ones at first), and an
// opening and closing without a touch sends nothing.
TEST_F(MasterAudioDialog, DialsOpenAtTheValuesInForce) {
    open([](IMasterAudio& dialog) {
        EXPECT_EQ(dialog.title(), "Audio Master Settings");
        EXPECT_EQ(dialog.id(), 16700u);
        const char* labels[] = {"Volume", "Treble", "Bass", "Reverb"};
        for (int i = 0; i < kMasterDialCount; ++i) {
            EXPECT_EQ(dialog.dial(i).id(), 16701u + i);
            EXPECT_EQ(dialog.label(i).id(), 16705u + i);
            EXPECT_EQ(dialog.label(i).text(), labels[i]);
            EXPECT_EQ(dialog.dial(i).armRangeLow(), 0);
            EXPECT_EQ(dialog.dial(i).armRangeHigh(), 255);
        }
        saveScreenshotIfRequested(dialog, "audio-master");
    });
    EXPECT_EQ(shown(), (std::vector<long>{255, 128, 128, 0}));
    ASSERT_EQ(audioMasterControl(audioMasterTreble, 40), audioSuccess);
    ASSERT_EQ(audioMasterControl(audioMasterVolume, 200), audioSuccess);
    control.result = kNothingSent;
    EXPECT_EQ(shown(), (std::vector<long>{200, 40, 128, 0}));
    EXPECT_EQ(control.result, kNothingSent);
    EXPECT_EQ(inForce(audioMasterVolume), 200);
    EXPECT_EQ(inForce(audioMasterTreble), 40);
}

// A dial turned by the user sets its own control at once (Reverb is control 5), the
// library's result lands in the sound-control block, and the next opening shows it.
TEST_F(MasterAudioDialog, TurningADialSetsItsControl) {
    struct Turn {
        int dial;
        long value;
        int control;
    };
    const Turn turns[] = {
        {3, 255, audioMasterReverb},
        {0, 31, audioMasterVolume},
        {2, 0, audioMasterBass},
        {1, 180, audioMasterTreble},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(testing::Message() << "dial " << turn.dial << " to " << turn.value);
        control.result = kNothingSent;
        open([&](IMasterAudio& dialog) {
            IUserInput::turnDial(dialog.dial(turn.dial), turn.value);
            settle();
            EXPECT_EQ(dialog.dial(turn.dial).value(), turn.value);
            EXPECT_EQ(inForce(turn.control), turn.value);
            EXPECT_EQ(control.result, audioSuccess);
        });
    }
    EXPECT_EQ(shown(), (std::vector<long>{31, 180, 0, 255}));
}
