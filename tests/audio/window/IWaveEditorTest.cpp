// The wave editor by real input: drags and clicks on the displays, the menu and the tool
// bar, the dialogs by typing, the message box, the wait pointer, and its pictures.

#include "audio/IWaveEditor.hpp"

#include <chrono>
#include <cmath>
#include <thread>

#include "audio/IEffectsParameters.hpp"
#include "audio/IWaveVolume.hpp"
#include "audio/WaveEditTexts.hpp"
#include "platform/base/IException.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/ICircularSlider.hpp"
#include "platform/ui/IInfoArea.hpp"
#include "platform/ui/IPointer.hpp"
#include "platform/ui/ISlider.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "tests/audio/window/WaveEditorDriver.hpp"

using namespace waveeditorwindow;
using waveedittest::ramp;

namespace {

// A 44.1 kHz wave whose samples count up from -5000: every index shows where it came from.
WaveSamples countingSamples(int count) {
    return ramp(count, -5000);
}

// Offline frames of the output, left and right of each.
std::vector<float> render(std::size_t frames) {
    std::vector<float> out(frames * 2);
    audioRenderOffline(out.data(), frames);
    return out;
}

bool anySound(const std::vector<float>& frames, std::size_t channel) {
    for (std::size_t i = channel; i < frames.size(); i += 2)
        if (std::fabs(frames[i]) > 0.01f) return true;
    return false;
}

}  // namespace

// A drag on the lower display selects in samples (right to left too, and past the left
// edge clamped to 0), the selection spins and status follow, and menu Delete removes
// exactly the samples [start, end) from both channels.
TEST_F(WaveEditorTest, DragSelectsAndMenuDeleteRemovesIt) {
    const WaveSamples left = countingSamples(8000);
    open(wave16(left, ramp(8000, 100), 44100));
    const float perPixel = lower().model().samplesPerPixel();
    ASSERT_GT(perPixel, 1.0f);
    const int height = lower().size().height();
    IUserInput::drag(lower(), IPoint(300, height / 2), IPoint(100, height / 2));
    settle();
    const int start = static_cast<int>(100 * perPixel), end = static_cast<int>(300 * perPixel);
    EXPECT_EQ(lower().model().selectionFirst(), end);
    EXPECT_EQ(lower().model().selectionSecond(), start);
    EXPECT_EQ(editor->selectionStartField().value(), start);
    EXPECT_EQ(editor->selectionEndField().value(), end);

    choose(16346);
    WaveSamples expected = left;
    expected.erase(expected.begin() + start, expected.begin() + end);
    EXPECT_EQ(leftSamples(), expected);
    EXPECT_EQ(rightSamples().size(), expected.size());
    EXPECT_EQ(lower().model().selectionEnd(), 0);  // cleared by the command
    EXPECT_EQ(modified, 1);
    EXPECT_NEAR(wave->left->duration(), expected.size() / 44100.0, 1e-4);

    paintNow(lower());
    const float shorter = lower().model().samplesPerPixel();
    IUserInput::drag(lower(), IPoint(50, height / 2), IPoint(-40, height / 2));
    settle();
    EXPECT_EQ(lower().model().selectionStart(), 0);
    EXPECT_EQ(editor->selectionEndField().value(), static_cast<long>(50 * shorter));
}

// The menu commands without a selection, or with sample 0 alone, show the message and
// change nothing; after any command the selection is gone, so a second one shows it too.
TEST_F(WaveEditorTest, NothingSelectedIsSaid) {
    const WaveSamples left = countingSamples(2000);
    open(wave16(left, {}, 44100));
    for (unsigned long id : {16343ul, 16346ul, 16328ul, 16330ul, 16333ul, 16341ul, 16337ul}) {
        messages.clear();
        choose(id);
        EXPECT_EQ(messages, (std::vector<IString>{"There is nothing selected"})) << id;
    }
    select(10, 20);
    choose(16333);  // Fade In
    EXPECT_EQ(leftSamples()[10], 0);
    messages.clear();
    choose(16334);
    EXPECT_EQ(messages, (std::vector<IString>{"There is nothing selected"}));
    EXPECT_EQ(answers.opened, 0);
}

// The volume dialog applies its percentage on Ok alone: a Cancel and a close through the
// window manager change nothing. The wait pointer shows while the dialog is open and the
// arrow comes back after.
TEST_F(WaveEditorTest, VolumeAppliesOnOkOnly) {
    const struct {
        const char* answer;
        long percent;
        int expectedAt100;
    } cases[] = {{"ok", 200, 2 * (100 - 5000)},
                 {"cancel", 300, 100 - 5000},
                 {"close", 400, 100 - 5000},
                 {"ok", 500, 5 * (100 - 5000)}};
    for (const auto& c : cases) {
        open(wave16(countingSamples(1000), {}, 44100));
        ISystemPointer during = ISystemPointer::arrow;
        answers.answer<IWaveVolume>([&](IWaveVolume& dialog) {
            during = IPointer::systemPointer();
            EXPECT_EQ(dialog.percentField().value(), 10);
            typeInto(dialog.percentField(), IString(c.percent));
            if (std::string(c.answer) == "ok")
                clickButton(dialog.okButton());
            else if (std::string(c.answer) == "cancel")
                clickButton(dialog.cancelButton());
            else
                IUserInput::closeByWindowManager(dialog);
            settle();
        });
        select(50, 200);
        choose(16341);
        EXPECT_EQ(during, ISystemPointer::wait) << c.answer;
        EXPECT_EQ(IPointer::systemPointer(), ISystemPointer::arrow);
        EXPECT_EQ(leftSamples()[100], c.expectedAt100) << c.answer << " " << c.percent;
        EXPECT_EQ(leftSamples()[20], 20 - 5000);
    }
}

// The generators' dialog by typing: a sine of 441 Hz on a voice at 44100 Hz begins 0,
// 2009, 4010 from the selection's start; Cancel generates nothing.
TEST_F(WaveEditorTest, GeneratorsTakeTheTypedFrequencies) {
    open(wave16(countingSamples(1000), {}, 44100));
    bool ok = true;
    answers.answer<IEffectsParameters>([&](IEffectsParameters& dialog) {
        EXPECT_EQ(dialog.startField().value(), 8);
        EXPECT_EQ(dialog.endField().value(), 4000);
        typeInto(dialog.startField(), "441");
        typeInto(dialog.endField(), "441");
        clickButton(ok ? dialog.okButton() : dialog.cancelButton());
    });
    ok = false;
    select(100, 400);
    choose(16337);
    EXPECT_EQ(leftSamples()[100], 100 - 5000);
    ok = true;
    select(100, 400);
    choose(16337);
    const WaveSamples after = leftSamples();
    EXPECT_EQ(after[100], 0);
    EXPECT_EQ(after[101], 2009);
    EXPECT_EQ(after[102], 4010);
    EXPECT_EQ(after[400], 400 - 5000);  // the end is not written
}

// The tool bar: Copy then a click that sets the position, Paste inserts there; Cut puts
// exactly what it removes into the clipboard; Delete needs no selection message.
TEST_F(WaveEditorTest, ToolBarCutCopyPasteDelete) {
    const WaveSamples left = countingSamples(4000);
    open(wave16(left, {}, 44100));
    select(100, 110);
    clickButton(editor->toolButton(16305));  // Copy: [100, 110]
    EXPECT_EQ(editor->clipboard(), WaveSamples(left.begin() + 100, left.begin() + 111));
    EXPECT_EQ(leftSamples(), left);

    const int height = lower().size().height();
    IUserInput::click(lower(), IPoint(200, height / 2));
    settle();
    const int position = lower().model().position();
    EXPECT_EQ(position, static_cast<int>(200 * lower().model().samplesPerPixel()));
    EXPECT_NE(editor->statusText().text().str().find("Position: " + std::to_string(position)),
              std::string::npos);
    clickButton(editor->toolButton(16306));  // Paste
    WaveSamples expected = left;
    expected.insert(expected.begin() + position, left.begin() + 100, left.begin() + 111);
    EXPECT_EQ(leftSamples(), expected);

    select(10, 20);
    clickButton(editor->toolButton(16304));  // Cut
    EXPECT_EQ(editor->clipboard(), WaveSamples(expected.begin() + 10, expected.begin() + 20));
    expected.erase(expected.begin() + 10, expected.begin() + 20);
    EXPECT_EQ(leftSamples(), expected);

    select(0, 5);
    clickButton(editor->toolButton(16307));  // Delete
    expected.erase(expected.begin(), expected.begin() + 5);
    EXPECT_EQ(leftSamples(), expected);
    EXPECT_TRUE(messages.empty());
}

// A click sets both voices' position: Play then sounds on both sides only from the loud
// second half; Rewind stops both and goes back to the silent start; a double click plays
// from its point.
TEST_F(WaveEditorTest, ClickRewindAndDoubleClickMoveBothVoices) {
    WaveSamples half(22050, 0);
    half.insert(half.end(), 22050, 12000);
    open(wave16(half, half, 44100));
    const int width = lower().size().width(), height = lower().size().height();
    IUserInput::click(lower(), IPoint(width * 3 / 4, height / 2));
    settle();
    clickButton(editor->toolButton(16309));  // Play
    std::vector<float> frames = render(256);
    EXPECT_TRUE(anySound(frames, 0));
    EXPECT_TRUE(anySound(frames, 1));
    clickButton(editor->toolButton(16326));  // Rewind
    EXPECT_EQ(lower().model().position(), -1);
    int state = 1;
    audioQueryState(wave->left->voice(), state);
    EXPECT_EQ(state, 0);
    clickButton(editor->toolButton(16309));
    frames = render(256);
    EXPECT_FALSE(anySound(frames, 0));
    EXPECT_FALSE(anySound(frames, 1));
    clickButton(editor->toolButton(16308));  // Stop
    IUserInput::doubleClick(lower(), IPoint(width * 3 / 4, height / 2));
    settle();
    audioQueryState(wave->right->voice(), state);
    EXPECT_EQ(state, 1);
    frames = render(256);
    EXPECT_TRUE(anySound(frames, 0));
    EXPECT_TRUE(anySound(frames, 1));
}

// The playback controls act on both channels: volume from the slider's tick, the pan dial
// with its label, the frequency typed, loop points in bytes over the byte length.
TEST_F(WaveEditorTest, PlaybackControlsSetBothChannels) {
    open(wave16(countingSamples(3000), countingSamples(3000), 22050));
    EXPECT_EQ(editor->frequencyField().value(), 22050);
    EXPECT_EQ(editor->loopEndField().highest(), 6000);       // bytes
    EXPECT_EQ(editor->selectionEndField().highest(), 3000);  // samples
    IUserInput::moveSliderToTick(editor->volumeSlider(), 20);
    IUserInput::turnDial(editor->panDial(), 200);
    typeNumber(editor->frequencyField(), 11025);
    settle();
    for (IWaveSound* sound : {wave->left.get(), wave->right.get()}) {
        int volume = 0, pan = 0;
        std::uint32_t hertz = 0;
        audioGetVolume(sound->voice(), volume);
        audioGetPan(sound->voice(), pan);
        audioGetFrequency(sound->voice(), hertz);
        EXPECT_EQ(volume, 20);
        EXPECT_EQ(pan, 200);
        EXPECT_EQ(hertz, 11025u);
    }
    EXPECT_EQ(editor->panLabel().text(), "Pan - 200");
    typeNumber(editor->loopStartField(), 1000);
    typeNumber(editor->loopEndField(), 500);  // below Start is taken as it is
    IUserInput::check(editor->loopBox());
    settle();
    for (IWaveSound* sound : {wave->left.get(), wave->right.get()}) {
        EXPECT_EQ(sound->sample()->loopStart, 1000u);
        EXPECT_EQ(sound->sample()->loopEnd, 500u);
        EXPECT_EQ(sound->loopFlag(), 1);
    }
    IUserInput::check(editor->reverseBox());
    settle();
    EXPECT_EQ(leftSamples().back(), -5000 + 5);  // whole samples, the head stays
    EXPECT_EQ(wave->right->reverseFlag(), 1);
}

// An exception inside a command (here from the dialog) restores the pointer and leaves
// the wave as it was; a failed store says so and keeps the samples; the editor goes on.
TEST_F(WaveEditorTest, FailuresLeaveTheWaveWhole) {
    const WaveSamples left = countingSamples(1000);
    open(wave16(left, left, 44100));
    answers.answer<IWaveVolume>([](IWaveVolume&) { throw IException("no dialog"); });
    select(10, 500);
    choose(16341);
    EXPECT_EQ(IPointer::systemPointer(), ISystemPointer::arrow);
    EXPECT_EQ(leftSamples(), left);

    audioFailNextAllocations(1, 1);  // the right channel's new data
    select(10, 500);
    choose(16328);  // Stretch
    EXPECT_EQ(leftSamples(), left);
    EXPECT_EQ(rightSamples(), left);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].str().rfind(waveStoreFailedText, 0), 0u);
    EXPECT_EQ(modified, 0);

    select(10, 500);
    choose(16328);
    EXPECT_EQ(leftSamples().size(), 1000u + 491u);
    EXPECT_EQ(IPointer::systemPointer(), ISystemPointer::arrow);
}

// A wave whose samples could not be had (audio off) shows only the background, and no
// command, control or click changes it.
TEST_F(WaveEditorTest, WaveWithoutSamplesStaysAsItIs) {
    audioFailNextAllocations(1);
    auto empty = std::make_unique<WaveStruct>();
    const waveedittest::Bytes bytes = waveedittest::bytes16(countingSamples(500));
    empty->left->takeSamples(bytes.data(), static_cast<std::uint32_t>(bytes.size()), 44100,
                             sampleFlag16Bit, IWaveSound::panLeft);
    ASSERT_EQ(empty->left->sample()->data, nullptr);
    const std::uint32_t length = empty->left->sample()->length;
    open(std::move(empty));
    const int width = lower().size().width(), height = lower().size().height();
    for (int x = 0; x < width; x += 37)
        for (int y : {1, height / 4, height / 2, height - 2})
            EXPECT_EQ(windowPixel(lower(), IPoint(x, y)).asRGBLong(), 0u) << x << "," << y;
    IUserInput::drag(lower(), IPoint(10, 10), IPoint(300, 10));
    settle();
    for (unsigned long id : {16345ul, 16328ul, 16337ul}) choose(id);
    for (unsigned long button : {16304ul, 16306ul, 16307ul, 16309ul, 16326ul})
        clickButton(editor->toolButton(button));
    IUserInput::check(editor->reverseBox());
    IUserInput::doubleClick(lower(), IPoint(40, 10));
    settle();
    EXPECT_EQ(wave->left->sample()->data, nullptr);
    EXPECT_EQ(wave->left->sample()->length, length);
    EXPECT_EQ(modified, 0);
}

// Resting on a tool bar button shows its long text in the information area, which reads
// "Audio Editor" otherwise.
TEST_F(WaveEditorTest, ToolBarHelpInTheInformationArea) {
    open(wave16(countingSamples(100), {}, 44100));
    EXPECT_EQ(editor->infoArea().text(), "Audio Editor");
    const struct {
        unsigned long id;
        const char* longText;
    } cases[] = {{16304, "Cut the selected part of the wave file"},
                 {16306, "Paste from the buffer to the current position"},
                 {16326, "Rewind the wave file"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(editor->toolButton(c.id).hasBitmap()) << c.id;
        IUserInput::hover(editor->toolButton(c.id), IPoint(4, 4));
        for (int i = 0; i < 300 && editor->infoArea().text() != c.longText; ++i) {
            settle();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(editor->infoArea().text(), c.longText) << c.id;
        IUserInput::leave(editor->toolButton(c.id));
        settle();
    }
}

// Pictures: the editor on a stereo wave with a selection and a position, at 1024 and at
// 800 pixels (786 x 475), and its two dialogs.
TEST_F(WaveEditorTest, ShowsTheEditorAndItsDialogs) {
    WaveSamples sine, saw;
    for (int i = 0; i < 44100; ++i) {
        sine.push_back(
            static_cast<std::int16_t>(std::sin(i * 0.003) * 20000 * (i % 11025) / 11025));
        saw.push_back(static_cast<std::int16_t>((i % 4410) * 6 - 13000));
    }
    for (int screen : {1024, 800}) {
        auto shown = waveOf(waveedittest::bytes16(sine), sampleFlag16Bit | sampleFlagStereo,
                            waveedittest::bytes16(saw), 44100);
        IApplication::current().setScreenSizeOverride(ISize(screen, screen * 3 / 4));
        open(std::move(shown), screen);
        EXPECT_EQ(editor->size(), screen > 800 ? ISize(800, 575) : ISize(786, 475));
        const int height = lower().size().height();
        IUserInput::click(lower(), IPoint(400, height / 2));
        settle();
        select(6000, 13000);
        lower().refresh();
        settle();
        EXPECT_NE(editor->statusText().text().str().find("16 bit Stereo  44100hz   Seconds:1.00"),
                  std::string::npos)
            << editor->statusText().text();
        saveScreenshotIfRequested(*editor, screen > 800 ? "wave-editor" : "wave-editor-compact");
    }
    IApplication::current().clearScreenSizeOverride();
    int percent = 0;
    IWaveVolume volume(15000, IWindow::desktopWindow(), editor.get(), &percent);
    volume.initializePart();
    volume.show();
    settle();
    EXPECT_EQ(volume.size(), ISize(177, 123));
    saveScreenshotIfRequested(volume, "wave-volume");
    double from = 0, to = 0;
    IEffectsParameters parameters(16400, IWindow::desktopWindow(), editor.get(), &from, &to);
    parameters.initializePart();
    parameters.show();
    settle();
    EXPECT_EQ(parameters.size(), ISize(268, 135));
    saveScreenshotIfRequested(parameters, "wave-parameters");
}

// Each label of the control row stands right under its own control, also in the compact
// window, whatever height the row's other controls take.
TEST_F(WaveEditorTest, ControlRowLabelsStandUnderTheirControls) {
    for (int screen : {1024, 800}) {
        open(wave16(countingSamples(3000), countingSamples(3000), 22050), screen);
        const std::pair<IWindow*, IStaticText*> pairs[] = {
            {&editor->panDial(), &editor->panLabel()},
            {&editor->frequencyField(), &editor->frequencyLabel()},
            {&editor->volumeSlider(), &editor->volumeLabel()}};
        for (const auto& [control, label] : pairs) {
            const IRectangle above = control->rect(), under = label->rect();
            EXPECT_LE(under.top(), above.bottom()) << screen << " " << label->text();
            EXPECT_LE(above.bottom() - under.top(), 6) << screen << " " << label->text();
            EXPECT_GE(under.left(), above.left()) << screen << " " << label->text();
            EXPECT_LT(under.left(), above.right()) << screen << " " << label->text();
        }
    }
}

// Deleting every sample leaves nothing to hear: Play after it, or a looping voice that
// was playing, sounds no more of the samples that are gone.
TEST_F(WaveEditorTest, DeletingTheWholeWaveSilencesIt) {
    for (bool playingBefore : {false, true}) {
        const WaveSamples loud(4000, 12000);
        open(wave16(loud, loud, 44100));
        if (playingBefore) {
            IUserInput::check(editor->loopBox());
            clickButton(editor->toolButton(16309));  // Play
            ASSERT_TRUE(anySound(render(256), 0));
        }
        select(0, 4000);
        choose(16346);  // Delete
        ASSERT_TRUE(leftSamples().empty());
        clickButton(editor->toolButton(16309));
        const std::vector<float> frames = render(512);
        EXPECT_FALSE(anySound(frames, 0)) << playingBefore;
        EXPECT_FALSE(anySound(frames, 1)) << playingBefore;
    }
}
