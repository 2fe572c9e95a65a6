/*
 * Checks readWaveFile by writing wave files to a temporary directory, reading them back and
 * comparing the result code, the format fields and the sample bytes. Two tests take their samples
 * from sox and are skipped where it is not installed; the others need no outside tool. Files made
 * here are built from the inside out: formatBody gives a format chunk's body, putChunk adds its id
 * and size, riff puts the file header before the chunks, and writeFile stores the result. A
 * chunk's stated size can differ from the bytes it holds, which is how damaged and cut files are
 * made.
 */
#include "platform/audiodev/WaveFileReader.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "tests/platform/audiodev/AudioTestSupport.hpp"

using audiotest::TempDir;

namespace {

using Bytes = std::vector<unsigned char>;

// Low byte first, as RIFF wants: 22050 is 0x5622 and is written as 22 56. Bits above the lowest 16
// are dropped.
void put16(Bytes& out, std::uint32_t value) {
    out.push_back(value & 0xFF);
    out.push_back((value >> 8) & 0xFF);
}
void put32(Bytes& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}
// The id must have at least four characters, hence the space in "fmt ". An odd body gets a pad
// byte that the stated size does not count, so 7 bytes take up 8. A chunk whose stated size
// differs from its body gets no pad.
void putChunk(Bytes& out, const char* id, const Bytes& body, std::uint32_t statedSize) {
    out.insert(out.end(), id, id + 4);
    put32(out, statedSize);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 && body.size() == statedSize) out.push_back(0);
}
void putChunk(Bytes& out, const char* id, const Bytes& body) {
    putChunk(out, id, body, static_cast<std::uint32_t>(body.size()));
}

// The fields fill 16 bytes. A smaller size cuts the last of them off (14 loses the bits per
// sample), a larger one adds zero bytes. The byte rate follows from the rest: 22050 Hz, 2 channels
// and 16 bits give 88200.
Bytes formatBody(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                 std::size_t size = 16) {
    Bytes body;
    put16(body, tag);
    put16(body, channels);
    put32(body, rate);
    put32(body, rate * channels * bits / 8);
    put16(body, channels * bits / 8);
    put16(body, bits);
    body.resize(size, 0);
    return body;
}

// The size field counts the form's 4 bytes and the chunks, but not the 8 bytes of id and size
// before them.
Bytes riff(const Bytes& chunks, const char* form = "WAVE", const char* id = "RIFF") {
    Bytes out(id, id + 4);
    put32(out, static_cast<std::uint32_t>(chunks.size() + 4));
    out.insert(out.end(), form, form + 4);
    out.insert(out.end(), chunks.begin(), chunks.end());
    return out;
}

// The stream is a temporary, so the file is closed when the statement ends and a reader opened
// next sees every byte. An existing file is replaced, which lets the loops below reuse one name.
void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A plain 44-byte header and its data, as sox writes PCM of up to 16 bits and 2 channels.
Bytes soxData(const Bytes& file) {
    EXPECT_EQ(std::memcmp(file.data() + 36, "data", 4), 0);
    // The data id stands at 36, after 12 bytes of file header and 24 of format chunk, so its size
    // is at 40 and the samples start at 44. Taking only that many bytes leaves out a pad byte at
    // the end.
    std::uint32_t size = file[40] | file[41] << 8 | file[42] << 16 | file[43] << 24;
    return Bytes(file.begin() + 44, file.begin() + 44 + size);
}

}  // namespace

struct SoxCase {
    unsigned rate;
    unsigned channels;
    unsigned bits;
    unsigned frames;
};

// Every kind of PCM file that sox writes (8/16 bits, mono/stereo, 11025-44100 Hz, odd
// lengths with a pad byte) reads back with its format and exactly its data bytes.
TEST(WaveFileReader, ReadsEveryPcmKindThatSoxWrites) {
    if (!audiotest::haveSox()) GTEST_SKIP() << "sox is not installed";
    const SoxCase cases[] = {
        {11025, 1, 8, 1001}, {22050, 1, 16, 500}, {32000, 2, 8, 777}, {44100, 2, 16, 1000},
        {11025, 2, 16, 333}, {44100, 1, 8, 4410}, {22050, 2, 8, 1},   {16000, 1, 16, 1601},
    };
    TempDir dir;
    for (const SoxCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rate << " Hz, " << c.channels << " ch, " << c.bits << " bits");
        std::string path = dir.file("sine.wav");
        ASSERT_TRUE(audiotest::soxSine(path, c.rate, c.channels, c.bits, c.frames));
        WaveFileStruct wave;
        ASSERT_EQ(readWaveFile(path.c_str(), wave), audioSuccess);
        EXPECT_EQ(wave.rate, c.rate);
        EXPECT_EQ(wave.channels, c.channels);
        EXPECT_EQ(wave.bitsPerSample, c.bits);
        EXPECT_FALSE(wave.truncated);
        // A frame holds one sample for each channel. The first case has 1001 bytes, so its pad
        // byte must not be counted as a sample.
        EXPECT_EQ(wave.data.size(), std::size_t(c.frames) * c.channels * c.bits / 8);
        EXPECT_EQ(wave.data, soxData(readFile(path)));
    }
}

// A LIST chunk of odd size (with its pad byte) before the data and a format chunk of 18
// bytes are walked over; the samples are those sox wrote.
TEST(WaveFileReader, SkipsListChunkAndLongFormatChunk) {
    if (!audiotest::haveSox()) GTEST_SKIP() << "sox is not installed";
    TempDir dir;
    std::string path = dir.file("plain.wav");
    ASSERT_TRUE(audiotest::soxSine(path, 22050, 2, 16, 300));
    Bytes data = soxData(readFile(path));
    Bytes chunks;
    putChunk(chunks, "fmt ", formatBody(1, 2, 22050, 16, 18));
    // Seven bytes, so putChunk adds a pad byte. A reader that stepped only 7 would look for the
    // next id one byte too early and miss the data chunk.
    putChunk(chunks, "LIST", Bytes{'I', 'N', 'F', 'O', 'I', 'S', 'F'});
    putChunk(chunks, "data", data);
    std::string edited = dir.file("list.wav");
    writeFile(edited, riff(chunks));
    WaveFileStruct wave;
    ASSERT_EQ(readWaveFile(edited.c_str(), wave), audioSuccess);
    EXPECT_EQ(wave.rate, 22050u);
    EXPECT_EQ(wave.data, data);
}

struct BadCase {
    const char* what;
    Bytes file;
    int result;
};

// Files the library cannot play are refused with the reason, and the wave is left as it was.
TEST(WaveFileReader, RefusesFilesItCannotPlay) {
    Bytes samples(64, 0x80);
    // Everything but the format chunk is in order here, so the format alone decides the result.
    auto with = [&](const Bytes& format) {
        Bytes chunks;
        putChunk(chunks, "fmt ", format);
        putChunk(chunks, "data", samples);
        return riff(chunks);
    };
    Bytes dataOnly;
    putChunk(dataOnly, "data", samples);
    Bytes noData;
    putChunk(noData, "fmt ", formatBody(1, 1, 22050, 8));
    Bytes emptyData = noData;
    putChunk(emptyData, "data", Bytes{});
    Bytes hugeList;
    putChunk(hugeList, "fmt ", formatBody(1, 1, 22050, 8));
    putChunk(hugeList, "LIST", Bytes{'I', 'N', 'F', 'O'}, 0xFFFFFFF0u);
    putChunk(hugeList, "data", samples);
    // With a 32-bit step, 0xFFFFFFFF plus its pad byte wrapped to 0 and the data chunk
    // after the header was read as if the list chunk held nothing.
    auto claiming = [&](std::uint32_t size) {
        Bytes chunks;
        putChunk(chunks, "fmt ", formatBody(1, 1, 22050, 8));
        putChunk(chunks, "LIST", Bytes{}, size);
        // This chunk takes 8 + 64 = 72 bytes, all that follows the list chunk's header. A list
        // size of 73 therefore ends just one byte past the file.
        putChunk(chunks, "data", samples);
        return riff(chunks);
    };
    // States 400 bytes where 16 follow. The fields present are valid, yet the expected result is a
    // damaged file and not a bad format chunk.
    Bytes formatPastEnd;
    putChunk(formatPastEnd, "fmt ", formatBody(1, 1, 22050, 8), 400);

    // Some files have two things wrong, and the result fixes which is reported: the RIFX and AVI
    // files also lack a data chunk but must be refused for their header.
    const BadCase cases[] = {
        {"format chunk of 14 bytes", with(formatBody(1, 1, 22050, 8, 14)), audioBadFormatChunk},
        {"no format chunk", riff(dataOnly), audioBadFormatChunk},
        {"24-bit samples", with(formatBody(1, 1, 22050, 24)), audioBitsNotSupported},
        {"32-bit samples", with(formatBody(1, 1, 22050, 32)), audioBitsNotSupported},
        {"three channels", with(formatBody(1, 3, 22050, 16)), audioChannelsNotSupported},
        {"no channels", with(formatBody(1, 0, 22050, 16)), audioChannelsNotSupported},
        {"96000 Hz", with(formatBody(1, 1, 96000, 16)), audioRateNotSupported},
        {"0 Hz", with(formatBody(1, 1, 0, 16)), audioRateNotSupported},
        {"float samples", with(formatBody(3, 1, 22050, 16)), audioNotPcm},
        {"not RIFF", riff(noData, "WAVE", "RIFX"), audioNotWaveFile},
        {"not WAVE", riff(noData, "AVI "), audioNotWaveFile},
        {"shorter than a header", Bytes{'R', 'I', 'F', 'F', 4, 0}, audioNotWaveFile},
        {"no data chunk", riff(noData), audioNoSampleData},
        {"empty data chunk", riff(emptyData), audioNoSampleData},
        {"huge chunk before the data", riff(hugeList), audioFileDamaged},
        {"chunk of 0xFFFFFFFF bytes", claiming(0xFFFFFFFFu), audioFileDamaged},
        {"chunk of 0xFFFFFFFE bytes", claiming(0xFFFFFFFEu), audioFileDamaged},
        {"chunk one byte past the end",
         claiming(static_cast<std::uint32_t>(8 + samples.size() + 1)), audioFileDamaged},
        {"format chunk past the end", riff(formatPastEnd), audioFileDamaged},
    };
    TempDir dir;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string path = dir.file("bad.wav");
        writeFile(path, c.file);
        WaveFileStruct wave;
        // A marker that no case uses as its rate, so a reader that filled in the format before
        // refusing the file would be noticed.
        wave.rate = 1234;
        EXPECT_EQ(readWaveFile(path.c_str(), wave), c.result);
        EXPECT_EQ(wave.rate, 1234u);
        EXPECT_TRUE(wave.data.empty());
    }
    WaveFileStruct wave;
    EXPECT_EQ(readWaveFile(dir.file("missing.wav").c_str(), wave), audioFileNotOpened);
}

// A refusal's text names the file and what is wrong with it.
TEST(WaveFileReader, RefusalTextNamesTheFile) {
    TempDir dir;
    std::string path = dir.file("short-format.wav");
    Bytes chunks;
    // Twelve bytes end before the block size and the bits per sample. There is no data chunk
    // either, but the format must be reported first.
    putChunk(chunks, "fmt ", formatBody(1, 1, 22050, 8, 12));
    writeFile(path, riff(chunks));
    WaveFileStruct wave;
    ASSERT_EQ(readWaveFile(path.c_str(), wave), audioBadFormatChunk);
    char text[254];
    // The code passed in holds no path or size, so the text depends on what the library kept from
    // the refusal just before. Another refusal in between could change it.
    ASSERT_EQ(audioResultText(audioBadFormatChunk, text, sizeof text), audioSuccess);
    EXPECT_NE(std::string(text).find(path), std::string::npos) << text;
    EXPECT_NE(std::string(text).find("12 bytes"), std::string::npos) << text;
}

struct TruncatedCase {
    const char* what;
    std::uint16_t channels;
    std::uint16_t bits;
    std::uint32_t statedSize;
    std::size_t present;
    // The present bytes rounded down to whole frames: a 16-bit stereo frame has 4 bytes, so 8 of
    // 10 are kept.
    std::size_t kept;
};

// A data chunk that ends early keeps the whole frames that are there, also when its stated
// length is huge; a trailing part of a frame is dropped.
TEST(WaveFileReader, TruncatedDataKeepsWholeFramesThatWereRead) {
    const TruncatedCase cases[] = {
        {"8-bit mono, 1000 stated, 100 present", 1, 8, 1000, 100, 100},
        {"16-bit stereo, huge length, 10 present", 2, 16, 0xFFFFFFF0u, 10, 8},
        {"16-bit mono, 7 stated and present", 1, 16, 7, 7, 6},
    };
    TempDir dir;
    for (const TruncatedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes samples(c.present);
        // Multiplying by 7 gives each of the up to 100 bytes a different value, so a shifted or
        // missing byte fails the comparison.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<unsigned char>(i * 7 + 1);
        Bytes chunks;
        putChunk(chunks, "fmt ", formatBody(1, c.channels, 11025, c.bits));
        // Written by hand because putChunk would pad the case with 7 bytes stated and present;
        // here the file ends right after the last sample byte.
        chunks.insert(chunks.end(), {'d', 'a', 't', 'a'});
        put32(chunks, c.statedSize);
        chunks.insert(chunks.end(), samples.begin(), samples.end());
        std::string path = dir.file("cut.wav");
        writeFile(path, riff(chunks));
        WaveFileStruct wave;
        ASSERT_EQ(readWaveFile(path.c_str(), wave), audioSuccess);
        // Only a file shorter than its stated size counts as truncated. The 7-byte case loses half
        // a sample but has all it stated, so the flag stays false.
        EXPECT_EQ(wave.truncated, c.statedSize > c.present);
        EXPECT_EQ(wave.data, Bytes(samples.begin(), samples.begin() + c.kept));
    }
}

// The extensible format chunk is accepted when its sub-format is PCM.
TEST(WaveFileReader, AcceptsExtensiblePcm) {
    // The bytes from 16 on are zero until the next line sets the sub-format, so only that tag
    // marks the samples as PCM.
    Bytes format = formatBody(0xFFFE, 2, 44100, 16, 40);
    format[24] = 1;  // sub-format GUID begins with the PCM tag
    Bytes chunks;
    putChunk(chunks, "fmt ", format);
    putChunk(chunks, "data", Bytes(16, 1));
    TempDir dir;
    std::string path = dir.file("extensible.wav");
    writeFile(path, riff(chunks));
    WaveFileStruct wave;
    ASSERT_EQ(readWaveFile(path.c_str(), wave), audioSuccess);
    EXPECT_EQ(wave.channels, 2);
    EXPECT_EQ(wave.data.size(), 16u);
}
