// A native file carries the audio track with its waves: saved, read and saved again, it
// comes out byte for byte the same and its waves sample for sample.

#include <gtest/gtest.h>

#include "mainwin/SequenceFileReader.hpp"
#include "mainwin/SequenceFileWriter.hpp"
#include "sequence/AudioCommands.hpp"
#include "tests/engine/wave/WaveTestSupport.hpp"
#include "tests/mainwin/sequencefile/SequenceFileTestSupport.hpp"

namespace {

// Adds sequence state to the wave library fixture. The globals that installSequence fills outlive
// a test, so they are reset both before and after it, inside the lifetime of the base fixture.
class NativeFile : public wavetest::WaveLibrary {
  protected:
    void SetUp() override {
        wavetest::WaveLibrary::SetUp();
        resetSequenceGlobals();
    }
    void TearDown() override {
        resetSequenceGlobals();
        wavetest::WaveLibrary::TearDown();
    }

    // Fills one slot with generated 16-bit samples at 22050 Hz and adds the name event for it.
    // Lengths are in bytes: 600 frames give 1200 bytes for each side. The wave must be complete
    // before allocate, because the move leaves the local pointer empty.
    void placeWave(IAudioTrack& track, int slot, int frames, bool stereo, const std::string& name) {
        const std::uint16_t flags =
            static_cast<std::uint16_t>(sampleFlag16Bit | (stereo ? sampleFlagStereo : 0));
        auto wave = std::make_unique<WaveStruct>();
        wavetest::Bytes left(static_cast<std::size_t>(frames) * 2), right(left.size());
        for (std::size_t i = 0; i < left.size(); ++i) {
            // The slot shifts the pattern, so slots 2 and 7 start with different bytes and swapped
            // waves would show. The right side counts down from 250, which tells it from the left;
            // both wrap at 256.
            left[i] = static_cast<unsigned char>(i * 7 + slot);
            right[i] = static_cast<unsigned char>(250 - i);
        }
        wave->left->takeSamples(left.data(), static_cast<std::uint32_t>(left.size()), 22050, flags,
                                stereo ? IWaveSound::panLeft : IWaveSound::panMiddle);
        wave->left->setFileName(name);
        if (stereo) {
            wave->right = std::make_unique<IWaveSound>();
            wave->right->takeSamples(right.data(), static_cast<std::uint32_t>(right.size()), 22050,
                                     flags, IWaveSound::panRight);
            wave->right->setFileName(name);
        }
        track.slots().allocate(slot, std::move(wave));
        addWaveNameEvent(track, name, slot);
    }

    // The explicit length keeps zero bytes, which would otherwise end the string early.
    static std::string samples(const IWaveSound& sound) {
        return std::string(reinterpret_cast<const char*>(sound.sample()->data),
                           sound.sample()->length);
    }
};

}  // namespace

TEST_F(NativeFile, SecondSaveIsByteIdenticalAndWavesSampleEqual) {
    using namespace seqfiletest;
    LiveSequence live;
    SequenceContents contents;
    // The delta 0x83 0x60 is 3 * 128 + 96 = 480 ticks, one quarter note at this division; the
    // velocity 0 that follows ends the note.
    std::istringstream in =
        streamOf(header(1, 2, 480, "KSeq") + chunk(meta(0x51, "\x07\xA1\x20") + kEnd) +
                 chunk(Bytes{0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0x3C, 0x00} + kEnd));
    ASSERT_EQ(readSequenceFile(in, contents).code, 0);
    installSequence(contents, live.tracks, live.audio, nullptr, nullptr);
    // Only this first audio track is switched here; the one read back goes to the writer as
    // installSequence left it and must still give the same bytes.
    live.audio.toAbsoluteTimes();
    placeWave(live.audio, 2, 600, true, "/tmp/left-right.wav");
    placeWave(live.audio, 7, 300, false, "/tmp/mono.wav");
    addAudioEvent(live.audio, audioCommandPlay, 2, 0);
    addAudioEvent(live.audio, audioCommandPlay, 7, 960);

    SequenceWriteInput input;
    input.tracks = &live.tracks;
    input.header = sequenceHeader;
    input.audio = &live.audio;
    input.comments = "With waves";
    std::ostringstream first(std::ios::binary);
    ASSERT_TRUE(writeSequenceFile(first, input));

    LiveSequence again;
    SequenceContents back;
    std::istringstream firstIn(first.str(), std::ios::binary);
    const SequenceReadResult result = readSequenceFile(firstIn, back);
    ASSERT_EQ(result.code, 0) << result.message.str();
    EXPECT_TRUE(back.hasAudioChunk);
    EXPECT_EQ(back.tracks.size(), 2u);
    installSequence(back, again.tracks, again.audio, nullptr, nullptr);
    for (int slot : {2, 7}) {
        const WaveStruct* original = live.audio.slots().wave(slot);
        const WaveStruct* read = again.audio.slots().wave(slot);
        // Stops before a missing wave is dereferenced. The right side is compared for stereo waves
        // only, since a mono wave from placeWave has none.
        ASSERT_NE(read, nullptr) << slot;
        EXPECT_TRUE(samples(*read->left) == samples(*original->left)) << slot;
        EXPECT_EQ(read->isStereo(), original->isStereo()) << slot;
        if (read->isStereo()) EXPECT_TRUE(samples(*read->right) == samples(*original->right));
    }
    // Everything that was read back replaces the first input. The header and comments come from
    // the globals, which the second installSequence has overwritten, so a loss in reading would
    // change the output.
    SequenceWriteInput second = input;
    second.tracks = &again.tracks;
    second.header = sequenceHeader;
    second.audio = &again.audio;
    second.comments = commentsText;
    std::ostringstream secondOut(std::ios::binary);
    ASSERT_TRUE(writeSequenceFile(secondOut, second));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both binary streams.
    EXPECT_TRUE(secondOut.str() == first.str());
    // After a 4-byte tag, a 4-byte length and a 2-byte format, the track count fills bytes 10 and
    // 11, high byte first.
    EXPECT_EQ(static_cast<unsigned char>(first.str()[11]), 3);  // two tracks and the audio chunk
}
