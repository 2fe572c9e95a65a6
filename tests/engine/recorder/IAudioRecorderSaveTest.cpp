// The save of a take: the dialog's and the question's answers through the test hooks.

#include "engine/recorder/IAudioRecorder.hpp"

#include <signal.h>
#include <sys/resource.h>

#include "tests/engine/recorder/RecorderFixture.hpp"

namespace {

constexpr std::uint64_t kFrames = 6000;  // 16 bits mono: 12000 bytes

class RecorderSave : public RecorderFixture {
  protected:
    void SetUp() override {
        RecorderFixture::SetUp();
        rampOf(kFrames);
        m_recorder = std::make_unique<IAudioRecorder>(nullptr);
        ASSERT_TRUE(recordAll(*m_recorder, kFrames * 2));
        m_take = m_recorder->takePath();
        ASSERT_TRUE(fs::exists(m_take));
    }
    void TearDown() override {
        m_recorder.reset();
        RecorderFixture::TearDown();
    }

    bool isWaveOfTheTake(const std::string& path) {
        return fs::exists(path) && fs::file_size(path) == 44 + kFrames * 2;
    }

    std::unique_ptr<IAudioRecorder> m_recorder;
    std::string m_take;
};

}  // namespace

// The dialog is titled "Save"; a new name saves the wave and only then deletes the take.
TEST_F(RecorderSave, NewNameSavesAndDeletesTheTake) {
    m_dialogAnswers.push_back({true, out("song")});
    m_recorder->saveTake();
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(m_dialogs[0].title, "Save");
    EXPECT_TRUE(m_dialogs[0].saveAs);
    EXPECT_TRUE(isWaveOfTheTake(out("song.wav")));
    EXPECT_FALSE(fs::exists(m_take));
    EXPECT_TRUE(m_questions.empty());
}

// No to "File Exists!! Overwrite?" asks for another name (starting from the refused one)
// and saves there; the existing file stays as it was.
TEST_F(RecorderSave, NoToOverwriteAsksForAnotherName) {
    std::ofstream(out("taken.wav")) << "old";
    m_dialogAnswers = {{true, out("taken.wav")}, {true, out("other.wav")}};
    m_boxAnswers = {IMessageBox::no};
    m_recorder->saveTake();
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0].title, "Kestrune Sequencer");
    EXPECT_EQ(m_questions[0].text, "File Exists!! Overwrite?");
    EXPECT_EQ(m_questions[0].style, unsigned(IMessageBox::yesNoButton));
    ASSERT_EQ(m_dialogs.size(), 2u);
    EXPECT_EQ(m_dialogs[1].fileName.str(), out("taken.wav"));
    EXPECT_EQ(readFile(out("taken.wav")), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_TRUE(isWaveOfTheTake(out("other.wav")));
    EXPECT_FALSE(fs::exists(m_take));
}

// The question is about the file that would be replaced: the name "taken" asks when
// taken.wav exists, and Yes replaces it.
TEST_F(RecorderSave, QuestionCoversTheAppendedExtensionAndYesReplaces) {
    std::ofstream(out("taken.wav")) << "old";
    m_dialogAnswers = {{true, out("taken")}};
    m_boxAnswers = {IMessageBox::yes};
    m_recorder->saveTake();
    ASSERT_EQ(m_questions.size(), 1u);
    EXPECT_EQ(m_questions[0].text, "File Exists!! Overwrite?");
    EXPECT_TRUE(isWaveOfTheTake(out("taken.wav")));
    EXPECT_FALSE(fs::exists(m_take));
}

// Cancel keeps the take (after No to the question too) until the next take is prepared.
TEST_F(RecorderSave, CancelKeepsTheTakeUntilTheNextOne) {
    std::ofstream(out("taken.wav")) << "old";
    m_dialogAnswers = {{true, out("taken.wav")}, {false, ""}};
    m_boxAnswers = {IMessageBox::no};
    m_recorder->saveTake();
    EXPECT_EQ(m_dialogs.size(), 2u);
    EXPECT_TRUE(fs::exists(m_take));
    EXPECT_EQ(fs::file_size(m_take), kFrames * 2);
    ASSERT_EQ(m_recorder->prepareRecording(), 0);
    EXPECT_FALSE(fs::exists(m_take));
}

// A failed save keeps the take, complete, and says where it is; it survives the recorder.
TEST_F(RecorderSave, FailedSaveKeepsTheTakeAndSaysSo) {
    m_dialogAnswers = {{true, out("no/such/dir/take.wav")}};
    m_recorder->saveTake();
    ASSERT_EQ(m_questions.size(), 1u);
    std::string text = m_questions[0].text.str();
    EXPECT_NE(text.find("The recorded take was not saved."), std::string::npos) << text;
    EXPECT_NE(text.find("no/such/dir/take.wav"), std::string::npos) << text;
    EXPECT_NE(text.find("The recorded take is kept in " + m_take), std::string::npos) << text;
    EXPECT_EQ(m_questions[0].style & IMessageBox::errorIcon, unsigned(IMessageBox::errorIcon));
    EXPECT_EQ(fs::file_size(m_take), kFrames * 2);
    ASSERT_EQ(m_recorder->prepareRecording(), 0);
    m_recorder.reset();
    EXPECT_TRUE(fs::exists(m_take));
}

class RecorderWriteFailure : public RecorderFixture {};

// A take whose file could not be written completely is not saved as if it were whole: the
// user is told, no dialog is shown and the partial take is kept.
TEST_F(RecorderWriteFailure, IncompleteTakeIsReportedAndKept) {
    rampOf(kFrames);
    IAudioRecorder recorder(nullptr);
    // Writes beyond 4000 bytes fail with EFBIG instead of raising SIGXFSZ.
    auto previous = ::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    recordAll(recorder, kFrames * 2);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);
    std::string take = recorder.takePath();
    recorder.saveTake();
    EXPECT_TRUE(m_dialogs.empty());
    ASSERT_EQ(m_questions.size(), 1u);
    std::string text = m_questions[0].text.str();
    EXPECT_NE(text.find("The recorded take could not be written completely."), std::string::npos)
        << text;
    EXPECT_NE(text.find("The recorded take is kept in " + take), std::string::npos) << text;
    EXPECT_TRUE(fs::exists(take));
    EXPECT_LT(fs::file_size(take), kFrames * 2);
}
