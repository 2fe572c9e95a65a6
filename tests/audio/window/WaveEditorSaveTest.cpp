// The wave editor opened from the audio track window ("Event ~Properites" on a wave): its
// edits stay in memory, the wave's file is never written, and a native save carries them.

#include <filesystem>

#include "audio/IVisualAudioTrack.hpp"
#include "audio/IWaveEditor.hpp"
#include "mainwin/SequenceFileReader.hpp"
#include "mainwin/SequenceFileWriter.hpp"
#include "platform/base/ChunkTags.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/audio/window/WaveEditorDriver.hpp"
#include "tests/editing/ConductorTrack.hpp"

using namespace waveeditorwindow;

namespace {

class WaveEditorFromTrackWindow : public wavetest::WaveLibrary {
  protected:
    void SetUp() override {
        WaveLibrary::SetUp();
        if (!haveSox()) GTEST_SKIP() << "sox is missing";
        resetSequenceGlobals();
        fillConductor(conductor, {timeSignature(0, 4, 2), tempoEvent(0, 500000)});
        sequence.addAsLast(&conductor);
        source = soxSine("pad.wav", 16, 2, 22050, 0.2);
        original = wavetest::readFile(source);
        window = std::make_unique<IVisualAudioTrack>(18500, IWindow::desktopWindow(), nullptr,
                                                     &track, &modified, 1024);
        window->initializePart();
        window->setSequence(&sequence);
        window->show();
        settle();
        object = window->model().addWave(source);
        ASSERT_NE(object, nullptr);
        modified = 0;
        window->container().refresh();
        settle();
    }
    void TearDown() override {
        window.reset();
        track.slots().releaseAll();
        resetSequenceGlobals();
        WaveLibrary::TearDown();
    }
    // "Event ~Properites" from the wave's pop-up menu, as the user picks it.
    void properties() {
        IUserInput::clickSecondButton(window->container(), IVisualAudioTrack::iconPoint(*object));
        settle();
        ASSERT_NE(window->popUpMenu(), nullptr);
        ASSERT_TRUE(IUserInput::selectMenuItem(*window->popUpMenu(), 18513));
        settle();
    }
    SequenceWriteInput nativeInput() {
        SequenceWriteInput input;
        input.tracks = &sequence;
        input.header = sequenceHeader;
        input.header.id = kNativeHeaderChunkId;
        input.header.tracks = 1;
        input.audio = &track;
        return input;
    }

    IAudioTrack track;
    IMidiTrack conductor{1, nullptr, nullptr};
    ISequence<IMidiTrack*> sequence;
    int modified = 0;
    std::unique_ptr<IVisualAudioTrack> window;
    IAudioEventObject* object = nullptr;
    std::string source;
    wavetest::Bytes original;
    ModalAnswers answers;
};

}  // namespace

// The editor opens on the wave of the object, modally; Fade Out by the menu changes both
// channels in memory and sets the modified flag; the wave's file keeps every byte; a native
// save and a read give the edited samples back, and a save that fails keeps the old file.
TEST_F(WaveEditorFromTrackWindow, EditsReachDiskOnlyThroughANativeSave) {
    WaveSamples left, right;
    answers.answer<IWaveEditor>([&](IWaveEditor& editor) {
        EXPECT_EQ(editor.title(), "Editor");
        EXPECT_EQ(editor.wave(), object->wave);
        typeNumber(editor.selectionStartField(), 100);
        typeNumber(editor.selectionEndField(), 3000);
        ASSERT_TRUE(IUserInput::selectMenuItem(editor.menuBar(), 16334));  // Fade Out
        settle();
        IWaveEditBuffer now(*editor.wave());
        left = now.left;
        right = now.right;
        ASSERT_TRUE(IUserInput::selectMenuItem(editor.menuBar(), 16347));  // Exit
        settle();
    });
    const WaveSamples before = IWaveEditBuffer(*object->wave).left;
    properties();
    ASSERT_EQ(answers.opened, 1);
    ASSERT_EQ(left.size(), before.size());
    EXPECT_EQ(left[99], before[99]);
    EXPECT_EQ(left[3000], 0);
    EXPECT_EQ(left[3001], before[3001]);
    EXPECT_NE(left, before);
    EXPECT_EQ(IWaveEditBuffer(*object->wave).left, left);  // kept after the editor closed
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(wavetest::readFile(source), original);

    const std::string saved = path("song.ksq");
    ASSERT_EQ(storeSequenceFile(saved, nativeInput()).code, 0);
    EXPECT_EQ(wavetest::readFile(source), original);
    SequenceContents back;
    ASSERT_EQ(loadSequenceFile(saved, back).code, 0);
    WaveStruct* read = back.audio->slots().wave(0);
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->isStereo());
    EXPECT_EQ(IWaveEditBuffer(*read).left, left);
    EXPECT_EQ(IWaveEditBuffer(*read).right, right);

    const std::string blocked = path(std::string(240, 'a') + ".ksq");
    wavetest::writeFile(blocked, {'O', 'L', 'D'});
    EXPECT_EQ(storeSequenceFile(blocked, nativeInput()).code, -1);
    EXPECT_EQ(wavetest::readFile(blocked), (wavetest::Bytes{'O', 'L', 'D'}));
}

// While the transport plays, "Event ~Properites" opens no editor.
TEST_F(WaveEditorFromTrackWindow, NoEditorWhilePlaying) {
    answers.answer<IWaveEditor>([](IWaveEditor& editor) { editor.close(); });
    window->setBusy(true);
    IUserInput::clickSecondButton(window->container(), IVisualAudioTrack::iconPoint(*object));
    settle();
    ASSERT_NE(window->popUpMenu(), nullptr);
    EXPECT_FALSE(window->popUpMenu()->isItemEnabled(18513));
    window->eventCommand(18513);
    settle();
    EXPECT_EQ(answers.opened, 0);
    window->setBusy(false);
    properties();
    EXPECT_EQ(answers.opened, 1);
}
