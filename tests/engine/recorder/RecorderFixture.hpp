#pragma once
// A recorder's surroundings for tests: its own profile directory and temporary directory,
// the test capture source with a ramp of a given length, and answerers for the message
// boxes and the file dialog that log what they were asked.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/mci/IMciTestSource.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IFileDialog.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace fs = std::filesystem;

class RecorderFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        m_rootDirectory = std::make_unique<TemporaryDirectory>("recorder-test");
        m_root = m_rootDirectory->path();
        fs::create_directories(m_root / "config");
        fs::create_directories(m_root / "tmp");
        fs::create_directories(m_root / "out");
        m_savedTmpdir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
        setenv("KESTRUNE_CONFIG_DIR", (m_root / "config").c_str(), 1);
        setenv("TMPDIR", (m_root / "tmp").c_str(), 1);
        setenv("KESTRUNE_AUDIO_IN", "test", 1);
        IMessageBox::setTestAnswerer([this](const IMessageBox::Question& question) {
            m_questions.push_back(question);
            if (m_boxAnswers.empty()) return IMessageBox::ok;
            IMessageBox::Response answer = m_boxAnswers.front();
            m_boxAnswers.pop_front();
            return answer;
        });
        IFileDialog::setTestAnswerer([this](const IFileDialog::Request& request) {
            m_dialogs.push_back(request);
            if (m_dialogAnswers.empty()) return IFileDialog::Answer{};
            IFileDialog::Answer answer = m_dialogAnswers.front();
            m_dialogAnswers.pop_front();
            return answer;
        });
    }

    void TearDown() override {
        IMessageBox::clearTestAnswerer();
        IFileDialog::clearTestAnswerer();
        unsetenv("KESTRUNE_AUDIO_IN");
        if (m_savedTmpdir.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", m_savedTmpdir.c_str(), 1);
        m_rootDirectory.reset();
    }

    void writeFormat(long bits, long rate, long mode) {
        IProfile profile("SEQUENCE.INI");
        profile.addOrReplaceElementWithKey("Bits", bits, "Audio Recording");
        profile.addOrReplaceElementWithKey("Rate", rate, "Audio Recording");
        profile.addOrReplaceElementWithKey("Mode", mode, "Audio Recording");
    }

    // The capture source plays a ramp of this many frames and then waits for the stop.
    static MciTestSignalStruct rampOf(std::uint64_t frames) {
        MciTestSignalStruct signal;
        signal.kind = MciTestSignalStruct::ramp;
        signal.frameLimit = frames;
        mciSetTestSignal(signal);
        return signal;
    }

    static std::vector<std::uint8_t> readFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string out(const std::string& name) const { return (m_root / "out" / name).string(); }

    // Texts of the boxes that were shown, in order.
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const IMessageBox::Question& question : m_questions)
            texts.push_back(question.text.str());
        return texts;
    }

    std::unique_ptr<TemporaryDirectory> m_rootDirectory;
    fs::path m_root;
    std::string m_savedTmpdir;
    std::vector<IMessageBox::Question> m_questions;
    std::deque<IMessageBox::Response> m_boxAnswers;
    std::vector<IFileDialog::Request> m_dialogs;
    std::deque<IFileDialog::Answer> m_dialogAnswers;
};

#include <chrono>
#include <thread>

#include "engine/recorder/IAudioRecorder.hpp"

// Starts a prepared take as the engine does, waits (generously) until the recorder has
// every full buffer of the bytes the source makes, and stops it as the transport does; the
// stop brings the partial last buffer.
inline bool recordAll(IAudioRecorder& recorder, std::uint64_t bytes) {
    std::thread timer([&] { recorder.startRecording(); });
    timer.join();
    std::uint64_t fullBuffers = bytes - bytes % recorder.bufferSize();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (recorder.bytesRecorded() < fullBuffers && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    recorder.stopRecording();
    return recorder.bytesRecorded() == bytes;
}
