// The audio track window by real input: Add Wave through the file dialog, pop-ups by right
// click, dialogs by typing, drags that move and copy, refusals while the transport plays,
// Enter, and its pictures.

#include "audio/IVisualAudioTrack.hpp"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio/IVolume.hpp"
#include "engine/wave/WaveStruct.hpp"
#include "platform/ui/ICanvas.hpp"
#include "platform/ui/IContainerObject.hpp"
#include "platform/ui/IFileDialog.hpp"
#include "platform/ui/IInfoArea.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IViewPort.hpp"
#include "sequence/AudioCommands.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/audio/window/AudioWindowDriver.hpp"
#include "tests/editing/ConductorTrack.hpp"
#include "tests/engine/wave/WaveTestSupport.hpp"

using namespace audiowindow;

class AudioTrackWindowTest : public wavetest::WaveLibrary {
  protected:
    void SetUp() override {
        WaveLibrary::SetUp();
        if (std::system("sox --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox is missing";
        resetSequenceGlobals();
        fillConductor(conductor, {timeSignature(0, 4, 2), tempoEvent(0, 500000)});
        sequence.addAsLast(&conductor);
        kick = soxSine("kick.wav", 16, 1, 22050);
        pad = soxSine("pad.wav", 16, 2, 22050);
        IFileDialog::setTestAnswerer([this](const IFileDialog::Request& request) {
            requests.push_back(request);
            return IFileDialog::Answer{!nextFile.empty(), nextFile.c_str()};
        });
        IMessageBox::setTestAnswerer([this](const IMessageBox::Question& question) {
            messages.push_back(question.text);
            return IMessageBox::ok;
        });
    }
    void TearDown() override {
        window.reset();
        IFileDialog::clearTestAnswerer();
        IMessageBox::clearTestAnswerer();
        resetSequenceGlobals();
        WaveLibrary::TearDown();
    }
    IVisualAudioTrack& open(int screenWidth = 1024) {
        window = std::make_unique<IVisualAudioTrack>(18500, IWindow::desktopWindow(), nullptr,
                                                     &track, &modified, screenWidth);
        window->initializePart();
        window->setSequence(&sequence);
        window->show();
        settle();
        return *window;
    }
    void addWave(const std::string& file) {
        nextFile = file;
        clickButton(window->toolButton(18504));
    }
    void rightClick(const IPoint& at) {
        IUserInput::clickSecondButton(window->container(), at);
        settle();
    }
    void choose(unsigned long id) {
        ASSERT_NE(window->popUpMenu(), nullptr);
        ASSERT_TRUE(IUserInput::selectMenuItem(*window->popUpMenu(), id));
        settle();
    }
    const IAudioEventObject& object(std::size_t i) { return *window->model().objects().at(i); }

    IAudioTrack track;
    IMidiTrack conductor{1, nullptr, nullptr};
    ISequence<IMidiTrack*> sequence;
    int modified = 0;
    std::unique_ptr<IVisualAudioTrack> window;
    std::string kick, pad, nextFile;
    std::vector<IFileDialog::Request> requests;
    std::vector<IString> messages;
    ModalAnswers answers;
};

// Add Wave asks for "*.wav" under "Open a wave file"; a file that is no wave says so and
// changes nothing; waves go into lanes 45 apart and set the modified flag.
TEST_F(AudioTrackWindowTest, AddWaveThroughTheFileDialog) {
    open();
    EXPECT_EQ(window->title(), "Audio Track");
    const std::string text = path("notes.wav");
    wavetest::writeFile(text, {'n', 'o'});
    addWave(text);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, "Open a wave file");
    EXPECT_EQ(requests[0].fileName, "*.wav");
    EXPECT_EQ(messages, (std::vector<IString>{"Error loading wave file"}));
    EXPECT_EQ(track.numberOfEvents(), 0u);
    EXPECT_EQ(modified, 0);
    addWave(kick);
    addWave(pad);
    ASSERT_EQ(window->model().objects().size(), 2u);
    EXPECT_EQ(object(0).y, 250);
    EXPECT_EQ(object(1).y, 205);
    EXPECT_EQ(modified, 1);
    nextFile.clear();  // Cancel
    clickButton(window->toolButton(18504));
    EXPECT_EQ(window->model().objects().size(), 2u);
}

// Right clicks: over a wave the menu checks Loop; over empty space it has no Delete and no
// Properties; "~Volume Event" inserts by the nearest wave and asks for the value by typing.
TEST_F(AudioTrackWindowTest, PopUpsAndTheVolumeDialog) {
    open();
    rightClick(IPoint(200, 100));
    EXPECT_EQ(window->popUpMenu(), nullptr);  // no object: no menu
    addWave(kick);
    addWave(pad);
    const IAudioEventObject& wave = object(0);
    wave.wave->left->setLoop(true);
    rightClick(IVisualAudioTrack::iconPoint(wave));
    ASSERT_NE(window->popUpMenu(), nullptr);
    EXPECT_TRUE(window->popUpMenu()->isItemChecked(18511));
    EXPECT_FALSE(window->popUpMenu()->isItemChecked(18512));
    choose(18511);
    EXPECT_EQ(wave.wave->left->loopFlag(), 0);

    rightClick(IPoint(102, 200));
    ASSERT_NE(window->popUpMenu(), nullptr);
    EXPECT_FALSE(window->popUpMenu()->isItemEnabled(18515));
    EXPECT_FALSE(window->popUpMenu()->isItemEnabled(18513));
    answers.answer<IVolume>([](IVolume& dialog) {
        typeInto(dialog.volumeField(), "40");
        clickButton(dialog.okButton());
    });
    choose(18518);
    ASSERT_EQ(window->model().objects().size(), 3u);
    const IAudioEventObject& volume = object(2);
    EXPECT_EQ(volume.slot, object(1).slot);  // 205 lies nearer to 200
    EXPECT_EQ(volume.time, 1920);
    AudioCommandStruct command;
    ASSERT_TRUE(parseAudioCommand(track.events().elementAtPosition(volume.position), command));
    EXPECT_EQ(command.value, 40);

    rightClick(IVisualAudioTrack::iconPoint(volume));
    EXPECT_FALSE(window->popUpMenu()->isItemEnabled(18511));
    EXPECT_FALSE(window->popUpMenu()->isItemEnabled(18512));
    choose(18515);
    EXPECT_EQ(window->model().objects().size(), 2u);
}

// A drag moves the icon's event to the drop's time in its own lane; with Ctrl it copies;
// left of x = 34 it is refused.
TEST_F(AudioTrackWindowTest, DragMovesAndCopies) {
    open();
    addWave(pad);
    const IAudioEventObject& wave = object(0);
    const IPoint grab = IVisualAudioTrack::iconPoint(wave);
    IUserInput::drag(window->container(), grab, IPoint(102, grab.y() + 12));
    settle();
    EXPECT_EQ(wave.time, 1920);
    EXPECT_EQ(wave.x, 102);
    EXPECT_EQ(wave.y, 250);
    IUserInput::drag(window->container(), IVisualAudioTrack::iconPoint(wave), IPoint(20, 250));
    settle();
    EXPECT_EQ(wave.time, 1920);
    IUserInput::drag(window->container(), IVisualAudioTrack::iconPoint(wave), IPoint(170, 250),
                     true);
    settle();
    ASSERT_EQ(window->model().objects().size(), 2u);
    EXPECT_EQ(object(1).time, 3840);
    EXPECT_EQ(track.slots().useCount(0), 2);
}

// While the transport plays the window refuses changes: Add Wave greys, drags and menu items
// do nothing; Enter still starts both voices of a stereo wave.
TEST_F(AudioTrackWindowTest, RefusesChangesWhilePlaying) {
    open();
    addWave(pad);
    window->setBusy(true);
    EXPECT_FALSE(window->toolButton(18504).isEnabled());
    const IAudioEventObject& wave = object(0);
    IUserInput::drag(window->container(), IVisualAudioTrack::iconPoint(wave), IPoint(200, 250));
    settle();
    EXPECT_EQ(wave.time, 0);
    rightClick(IVisualAudioTrack::iconPoint(wave));
    ASSERT_NE(window->popUpMenu(), nullptr);
    EXPECT_FALSE(window->popUpMenu()->isItemEnabled(18515));
    EXPECT_FALSE(window->popUpMenu()->isItemEnabled(18512));
    IUserInput::selectMenuItem(*window->popUpMenu(), 18512);
    settle();
    EXPECT_EQ(wave.wave->left->reverseFlag(), 0);
    IUserInput::doubleClick(window->container(), IVisualAudioTrack::iconPoint(wave));
    settle();
    int left = 0, right = 0;
    audioQueryState(wave.wave->left->voice(), left);
    audioQueryState(wave.wave->right->voice(), right);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

// Three lanes in both ruler formats, normal and compact; Add Bar widens the ruler.
TEST_F(AudioTrackWindowTest, ShowsLanesInBothRulerFormats) {
    open();
    addWave(kick);
    addWave(pad);
    addWave(kick);
    rightClick(IPoint(130, 240));
    choose(18516);
    saveScreenshotIfRequested(*window, "audio-track");
    EXPECT_EQ(window->barsDrawn() >= 1, true);
    clickButton(window->toolButton(18530));
    EXPECT_EQ(window->rulerFormat(), audioRulerTime);
    window->ruler().refresh();
    settle();
    saveScreenshotIfRequested(*window, "audio-track-time");
    const int before = window->ruler().minimumSize().width();
    clickButton(window->toolButton(18532));
    EXPECT_GT(window->ruler().minimumSize().width(), before);
    window.reset();
    track.slots().releaseAll();
    track.clear();
    track.toAbsoluteTimes();
    open(800);
    addWave(kick);
    saveScreenshotIfRequested(*window, "audio-track-compact");
}

// Resting on a tool bar button shows its long text in the information area.
TEST_F(AudioTrackWindowTest, ToolBarHelpInTheInformationArea) {
    open();
    const struct {
        unsigned long id;
        const char* longText;
    } cases[] = {{18529, "Display the bars in bars:beats format"},
                 {18530, "Display the bars in hours:minutes:seconds format"},
                 {18532, "Add Bar to the track"}};
    for (const auto& c : cases) {
        IUserInput::hover(window->toolButton(c.id), IPoint(4, 4));
        for (int i = 0; i < 300 && window->infoArea().text() != c.longText; ++i) {
            settle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(window->infoArea().text(), c.longText) << c.id;
        IUserInput::leave(window->toolButton(c.id));
        settle();
    }
}

// Enter plays the cursored object: nothing before any object was pressed, the wave pressed
// last (both voices), and a right click's object; after Delete it plays nothing.
TEST_F(AudioTrackWindowTest, EnterPlaysTheCursoredWave) {
    open();
    addWave(kick);
    addWave(pad);
    const IAudioEventObject& mono = object(0);
    const IAudioEventObject& stereo = object(1);
    auto playing = [](const std::unique_ptr<IWaveSound>& sound) {
        int state = 0;
        if (sound) audioQueryState(sound->voice(), state);
        return state == 1;
    };
    auto stopAll = [&] {
        for (const IAudioEventObject* o : {&mono, &stereo}) {
            audioStop(o->wave->left->voice());
            if (o->wave->right) audioStop(o->wave->right->voice());
        }
    };
    auto pressEnter = [&] {
        IUserInput::pressKey(window->container(), IKeyboardEvent::enter);
        settle();
    };
    window->container().setFocus();
    pressEnter();
    EXPECT_FALSE(playing(mono.wave->left));
    EXPECT_FALSE(playing(stereo.wave->left));

    IUserInput::click(window->container(), IVisualAudioTrack::iconPoint(stereo));
    settle();
    EXPECT_EQ(window->cursoredObject(), &stereo);
    pressEnter();
    EXPECT_TRUE(playing(stereo.wave->left));
    EXPECT_TRUE(playing(stereo.wave->right));
    EXPECT_FALSE(playing(mono.wave->left));
    stopAll();

    rightClick(IVisualAudioTrack::iconPoint(mono));
    window->popUpMenu()->hide();
    window->container().setFocus();
    pressEnter();
    EXPECT_TRUE(playing(mono.wave->left));
    EXPECT_FALSE(playing(stereo.wave->left));
    stopAll();

    rightClick(IVisualAudioTrack::iconPoint(mono));
    choose(18515);
    EXPECT_EQ(window->cursoredObject(), nullptr);
    window->container().setFocus();
    pressEnter();
    EXPECT_FALSE(playing(stereo.wave->left));
}

// The container shows one icon per object, where the object stands, with its name; the
// object under a pop-up menu gets source emphasis and the cursor; a moved, copied or
// deleted object's icon follows.
TEST_F(AudioTrackWindowTest, IconsFollowTheObjects) {
    open();
    addWave(kick);
    addWave(pad);
    rightClick(IPoint(130, 240));
    choose(18516);
    IUserInput::drag(window->container(), IVisualAudioTrack::iconPoint(object(1)), IPoint(170, 205),
                     true);
    settle();
    auto check = [&] {
        IContainerControl& icons = window->container();
        ASSERT_EQ(icons.objectCount(), window->model().objects().size());
        for (const auto& o : window->model().objects()) {
            IContainerObject* icon = icons.objectUnder(IVisualAudioTrack::iconPoint(*o));
            ASSERT_NE(icon, nullptr) << o->text();
            EXPECT_EQ(icons.iconPosition(icon), IPoint(o->x, o->y));
            EXPECT_EQ(icon->iconText(), IString(o->text().c_str()));
            EXPECT_EQ(icon->icon(), unsigned(o->icon()));
        }
    };
    check();
    ASSERT_EQ(window->model().objects().size(), 4u);
    EXPECT_EQ(object(3).x, 170);
    EXPECT_EQ(object(0).text(), "kick.wav");

    rightClick(IVisualAudioTrack::iconPoint(object(3)));
    IContainerControl& icons = window->container();
    IContainerObject* emphasized = icons.objectUnder(IVisualAudioTrack::iconPoint(object(3)));
    EXPECT_TRUE(icons.hasSourceEmphasis(emphasized));
    EXPECT_EQ(icons.cursoredObject(), emphasized);
    EXPECT_FALSE(
        icons.hasSourceEmphasis(icons.objectUnder(IVisualAudioTrack::iconPoint(object(0)))));
    choose(18515);
    check();
    EXPECT_EQ(window->model().objects().size(), 3u);
    EXPECT_EQ(icons.objectUnder(IPoint(176, 215)), nullptr);
}

// A wave added below what the window shows is scrolled into view, and so is the last
// object rebuilt from the track (the latest event: a loop far right).
TEST_F(AudioTrackWindowTest, NewIconsAreScrolledIntoView) {
    open(800);
    auto shown = [&](const IAudioEventObject& o) {
        const IRectangle box = window->container().iconRectangle(
            window->container().objectUnder(IVisualAudioTrack::iconPoint(o)));
        return !box.isEmpty() && window->viewPort().shownRectangle().intersection(box) == box;
    };
    for (int i = 0; i < 8; ++i) {
        addWave(i % 2 ? pad : kick);
        settle();
        EXPECT_TRUE(shown(*window->model().objects().back())) << i;
    }
    EXPECT_FALSE(shown(object(0)));
    rightClick(IPoint(1300, object(0).y));
    choose(18516);
    ASSERT_EQ(window->model().objects().size(), 9u);
    EXPECT_FALSE(shown(object(8)));
    window->loadAudioEvents();
    settle();
    ASSERT_EQ(window->model().objects().size(), 9u);
    const IAudioEventObject& last = *window->model().objects().back();
    EXPECT_EQ(last.kind(), audioCommandLoop);
    EXPECT_TRUE(shown(last));
}
