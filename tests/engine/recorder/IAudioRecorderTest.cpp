#include "engine/recorder/IAudioRecorder.hpp"

#include <sys/stat.h>

#include "engine/recorder/WaveFileWriter.hpp"
#include "platform/mci/MciAmpMixer.hpp"
#include "platform/mci/MciResult.hpp"
#include "tests/engine/recorder/RecorderFixture.hpp"

namespace {

struct FormatCase {
    long bits, rate, mode;
};

const FormatCase kFormats[] = {
    {8, 11025, 1},  {8, 11025, 2},  {8, 22050, 1},  {8, 22050, 2},  {8, 44100, 1},  {8, 44100, 2},
    {16, 11025, 1}, {16, 11025, 2}, {16, 22050, 1}, {16, 22050, 2}, {16, 44100, 1}, {16, 44100, 2},
};

std::string describe(const FormatCase& format) {
    return std::to_string(format.bits) + " bits " + std::to_string(format.rate) + " Hz " +
           (format.mode == 1 ? "mono" : "stereo");
}

std::uint32_t word32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

std::uint32_t word16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}

class AudioRecorder : public RecorderFixture {};

}  // namespace

// In every format, a take longer than the 64 buffers is saved with every frame the source
// made, in order, none lost or doubled, the partial last buffer included, behind a header
// that describes the format.
TEST_F(AudioRecorder, LongTakeIsSavedSampleForSampleInEveryFormat) {
    for (const FormatCase& format : kFormats) {
        SCOPED_TRACE(describe(format));
        writeFormat(format.bits, format.rate, format.mode);
        MciWaveFormatStruct wave{std::uint32_t(format.bits), std::uint32_t(format.rate),
                                 std::uint32_t(format.mode)};
        // The device's buffers are a tenth of a second, a multiple of 4 bytes.
        std::uint64_t perBuffer =
            (wave.samplesPerSec / 10 * wave.blockAlign() / 4 * 4) / wave.blockAlign();
        std::uint64_t frames = perBuffer * (64 + 9) + perBuffer / 3;
        MciTestSignalStruct signal = rampOf(frames);
        IAudioRecorder limited(nullptr);
        ASSERT_EQ(limited.bufferCount(), 64u);
        ASSERT_TRUE(recordAll(limited, frames * wave.blockAlign()));

        std::string path = out("take");
        m_dialogAnswers.push_back({true, path});
        limited.saveTake();
        std::vector<std::uint8_t> saved = readFile(path + ".wav");
        std::vector<std::uint8_t> expected(frames * wave.blockAlign());
        mciTestSignalFill(signal, wave, 0, expected);
        ASSERT_EQ(saved.size(), 44 + expected.size() + expected.size() % 2);
        std::uint32_t dataSize = std::uint32_t(expected.size());
        EXPECT_EQ(word32(saved, 4), dataSize + 36 + dataSize % 2);
        EXPECT_EQ(word16(saved, 20), 1u);
        EXPECT_EQ(word16(saved, 22), std::uint32_t(format.mode));
        EXPECT_EQ(word32(saved, 24), std::uint32_t(format.rate));
        EXPECT_EQ(word32(saved, 28), wave.bytesPerSecond());
        EXPECT_EQ(word16(saved, 32), wave.blockAlign());
        EXPECT_EQ(word16(saved, 34), std::uint32_t(format.bits));
        EXPECT_EQ(word32(saved, 40), dataSize);
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), saved.begin() + 44))
            << "the saved samples differ from the source's";
        EXPECT_TRUE(m_questions.empty()) << m_questions.front().text.str();
        fs::remove(path + ".wav");
    }
}

// The take lives in a private directory (mode 0700) under TMPDIR, never in the current
// directory; the directory goes once the take is saved and the recorder ends.
TEST_F(AudioRecorder, TakeLivesInAPrivateTemporaryDirectory) {
    rampOf(5000);
    std::string take;
    {
        IAudioRecorder recorder(nullptr);
        take = recorder.takePath();
        ASSERT_FALSE(take.empty());
        fs::path directory = fs::path(take).parent_path();
        EXPECT_EQ(directory.parent_path(), m_root / "tmp");
        EXPECT_EQ(directory.filename().string().rfind("kestrune-audio-", 0), 0u);
        struct stat info {};
        ASSERT_EQ(::stat(directory.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_FALSE(fs::exists(fs::current_path() / "audio0.tmp"));
        ASSERT_TRUE(recordAll(recorder, 5000 * 2));
        m_dialogAnswers.push_back({true, out("kept.wav")});
        recorder.saveTake();
        EXPECT_FALSE(fs::exists(take));
    }
    EXPECT_FALSE(fs::exists(fs::path(take).parent_path()));
}

// A take stopped before the count-off ended recorded nothing: no dialog, no file, and the
// next take records normally.
TEST_F(AudioRecorder, TakeStoppedBeforeItsStartSavesNothing) {
    MciTestSignalStruct signal = rampOf(3000);
    IAudioRecorder recorder(nullptr);
    std::string take = recorder.takePath();
    recorder.stopRecording();
    recorder.saveTake();
    EXPECT_TRUE(m_dialogs.empty());
    EXPECT_FALSE(fs::exists(take));

    ASSERT_EQ(recorder.prepareRecording(), 0);
    ASSERT_TRUE(recordAll(recorder, 3000 * 2));
    m_dialogAnswers.push_back({true, out("second.wav")});
    recorder.saveTake();
    EXPECT_EQ(readFile(out("second.wav")).size(), 44u + 6000u);
}

// Takes follow one another on the same device: each begins with the source's first frame.
TEST_F(AudioRecorder, EachTakeStartsAfresh) {
    MciTestSignalStruct signal = rampOf(4000);
    IAudioRecorder recorder(nullptr);
    std::vector<std::uint8_t> expected(4000 * 2);
    mciTestSignalFill(signal, recorder.settings().format(), 0, expected);
    for (const char* name : {"one.wav", "two.wav"}) {
        ASSERT_TRUE(recordAll(recorder, expected.size())) << name;
        m_dialogAnswers.push_back({true, out(name)});
        recorder.saveTake();
        std::vector<std::uint8_t> saved = readFile(out(name));
        ASSERT_EQ(saved.size(), 44 + expected.size()) << name;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), saved.begin() + 44)) << name;
        ASSERT_EQ(recorder.prepareRecording(), 0);
    }
}

// A device that cannot be opened is reported in a box titled "MCI ERROR" with the
// interface's text, and a take then records and asks nothing.
TEST_F(AudioRecorder, DeviceFailureShowsMciError) {
    setenv("KESTRUNE_AUDIO_IN", "no-such-source", 1);
    IAudioRecorder recorder(nullptr);
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0].title, "MCI ERROR");
    EXPECT_EQ(m_questions[0].text.str(), mciErrorText(mciSourceUnavailable).substr(0, 255));
    EXPECT_EQ(m_questions[0].style,
              unsigned(IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable));
    EXPECT_EQ(recorder.prepareRecording(), 1);
    recorder.startRecording();
    recorder.stopRecording();
    recorder.saveTake();
    EXPECT_TRUE(m_dialogs.empty());
}

// Bits, Rate and Mode outside 8/16, 11025/22050/44100, mono/stereo never reach the device or
// a header: the user is told once, and the take is recorded and saved as 16 bits, 22050, mono.
TEST_F(AudioRecorder, BadSettingsAreReportedAndReplaced) {
    writeFormat(12, 48000, 3);
    rampOf(3000);
    IAudioRecorder recorder(nullptr);
    ASSERT_EQ(m_questions.size(), 1u);
    std::string text = m_questions[0].text.str();
    for (const char* key : {"\"Bits\" 12", "\"Rate\" 48000", "\"Mode\" 3"})
        EXPECT_NE(text.find(key), std::string::npos) << text;
    ASSERT_TRUE(recordAll(recorder, 3000 * 2));
    m_dialogAnswers.push_back({true, out("fallback.wav")});
    recorder.saveTake();
    std::vector<std::uint8_t> saved = readFile(out("fallback.wav"));
    ASSERT_EQ(saved.size(), 44u + 6000u);
    EXPECT_EQ(word16(saved, 22), 1u);
    EXPECT_EQ(word32(saved, 24), 22050u);
    EXPECT_EQ(word16(saved, 34), 16u);
}

// When the device cannot start the take (another device holds the input), the stop shows
// the MCI error and the save asks nothing.
TEST_F(AudioRecorder, StartFailureIsShownAtTheStop) {
    rampOf(3000);
    IAudioRecorder recorder(nullptr);
    MciOpenStruct other;
    ASSERT_EQ(mciOpenWithSource(other, std::make_unique<IMciTestSource>(rampOf(10))), mciSuccess);
    ASSERT_EQ(mciAcquire(other.deviceId), mciSuccess);
    recorder.startRecording();
    recorder.stopRecording();
    recorder.saveTake();
    EXPECT_EQ(mciClose(other.deviceId), mciSuccess);
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0].title, "MCI ERROR");
    EXPECT_EQ(m_questions[0].text.str(), mciErrorText(mciDeviceInUse).substr(0, 255));
    EXPECT_TRUE(m_dialogs.empty());
}
