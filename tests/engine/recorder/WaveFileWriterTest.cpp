#include "engine/recorder/WaveFileWriter.hpp"

#include <cstdio>

#include "platform/base/IException.hpp"
#include "tests/engine/recorder/RecorderFixture.hpp"

namespace {

class WaveWriter : public RecorderFixture {
  protected:
    std::string takeOf(const std::vector<std::uint8_t>& bytes) {
        std::string path = (m_root / "tmp" / "take.tmp").string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }
};

std::string run(const std::string& command) {
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, pipe)) output += line;
        ::pclose(pipe);
    }
    return output;
}

}  // namespace

// The header of a take of 44100 bytes at 16 bits, 22050 per second, mono: RIFF size 44136,
// bytes per second 44100, block align 2, data size 44100.
TEST(WaveFileWriterHeader, SixteenBitMonoExample) {
    auto header = WaveFileWriter::header({16, 22050, 1}, 44100);
    const std::uint8_t expected[44] = {
        'R', 'I', 'F', 'F', 0x68, 0xAC, 0x00, 0x00, 'W', 'A',  'V',  'E',  'f',  'm',  't',
        ' ', 16,  0,   0,   0,    1,    0,    1,    0,   0x22, 0x56, 0,    0,    0x44, 0xAC,
        0,   0,   2,   0,   16,   0,    'd',  'a',  't', 'a',  0x44, 0xAC, 0x00, 0x00};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), expected));
}

// The name keeps its case as typed; ".wav" is appended unless it ends in ".wav" in any case.
TEST(WaveFileWriterName, WavIsAppendedUnlessTheNameEndsInIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"song", "song.wav"},     {"/a/SONG.WAV", "/a/SONG.WAV"},
        {"take.wav", "take.wav"}, {"my.wavefile", "my.wavefile.wav"},
        {"x.Wav", "x.Wav"},       {"wav", "wav.wav"},
    };
    for (const auto& [chosen, saved] : cases)
        EXPECT_EQ(WaveFileWriter::waveFileName(chosen), saved) << chosen;
}

// A saved wave is the header and the take's bytes unchanged (0xFF bytes too); an odd take
// gets a pad byte that the RIFF size counts and the data size does not; sox reads it back
// with the format of the header.
TEST_F(WaveWriter, SavedWaveIsHeaderAndTakeReadableBySox) {
    std::vector<std::uint8_t> take(44101);
    for (std::size_t i = 0; i < take.size(); ++i)
        take[i] = i % 7 == 0 ? 0xFF : std::uint8_t(i * 31);
    std::string path = out("odd.wav");
    WaveFileWriter::save(path, {8, 11025, 1}, takeOf(take));
    std::vector<std::uint8_t> saved = readFile(path);
    ASSERT_EQ(saved.size(), 44u + take.size() + 1);
    auto header = WaveFileWriter::header({8, 11025, 1}, std::uint32_t(take.size()));
    EXPECT_TRUE(std::equal(header.begin(), header.end(), saved.begin()));
    EXPECT_EQ(saved[4] | saved[5] << 8 | saved[6] << 16, 44101 + 37);
    EXPECT_TRUE(std::equal(take.begin(), take.end(), saved.begin() + 44));
    EXPECT_EQ(saved.back(), 0);

    std::string stereo = out("stereo.wav");
    WaveFileWriter::save(stereo, {16, 44100, 2}, takeOf(std::vector<std::uint8_t>(44100 * 4)));
    if (run("command -v soxi").empty()) GTEST_SKIP() << "soxi (sox) is not installed";
    EXPECT_EQ(run("soxi -r " + stereo), "44100\n");
    EXPECT_EQ(run("soxi -c " + stereo), "2\n");
    EXPECT_EQ(run("soxi -b " + stereo), "16\n");
    EXPECT_EQ(run("soxi -s " + stereo), "44100\n");
    EXPECT_EQ(run("soxi -e " + stereo), "Signed Integer PCM\n");
    EXPECT_EQ(run("soxi -s " + path), "44101\n");
    EXPECT_EQ(run("soxi -b " + path), "8\n");
}

// When the take cannot be read or the wave cannot be written, the failure names the file
// and an existing wave of that name stays as it was.
TEST_F(WaveWriter, FailureLeavesTheTargetUntouched) {
    std::string path = out("keep.wav");
    std::ofstream(path) << "old";
    EXPECT_THROW(WaveFileWriter::save(path, {16, 22050, 1}, (m_root / "missing.tmp").string()),
                 IAccessError);
    EXPECT_EQ(readFile(path), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    try {
        WaveFileWriter::save(out("no/such/dir.wav"), {16, 22050, 1}, takeOf({1, 2}));
        ADD_FAILURE() << "no exception";
    } catch (const IAccessError& error) {
        EXPECT_NE(std::string(error.text()).find("no/such/dir.wav"), std::string::npos)
            << error.text();
    }
}
