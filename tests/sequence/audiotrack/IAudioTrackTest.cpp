// The audio track: its chunk with embedded waves, and its playback list.

#include "sequence/IAudioTrack.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "sequence/AudioCommands.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/ProgramMetaEvents.hpp"
#include "tests/engine/wave/WaveTestSupport.hpp"

using namespace wavetest;

namespace {

std::string chunkOf(IAudioTrack& track) {
    std::ostringstream out;
    EXPECT_EQ(track.write(out), 0);
    return out.str();
}

std::uint32_t lengthField(const std::string& chunk) {
    const auto* b = reinterpret_cast<const unsigned char*>(chunk.data());
    return static_cast<std::uint32_t>(b[4]) << 24 | b[5] << 16 | b[6] << 8 | b[7];
}

Bytes bytesOf(const IWaveSound& sound) {
    return Bytes(sound.sample()->data, sound.sample()->data + sound.sample()->length);
}

}  // namespace

class IAudioTrackTest : public WaveLibrary {
  protected:
    void SetUp() override {
        WaveLibrary::SetUp();
        track.toAbsoluteTimes();
    }
    // A wave of generated samples in the slot, with its wave-name event.
    WaveStruct* placeWave(int slot, int frames, int bits, int channels, std::uint16_t rate,
                          const std::string& name) {
        const int width = bits / 8;
        const std::uint16_t flags = static_cast<std::uint16_t>(
            (bits == 16 ? sampleFlag16Bit : 0) | (channels == 2 ? sampleFlagStereo : 0));
        auto wave = std::make_unique<WaveStruct>();
        Bytes left(frames * width), right(frames * width);
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] = static_cast<unsigned char>(i * 3 + slot);
            right[i] = static_cast<unsigned char>(255 - i);
        }
        wave->left->takeSamples(left.data(), static_cast<std::uint32_t>(left.size()), rate, flags,
                                channels == 2 ? IWaveSound::panLeft : IWaveSound::panMiddle);
        wave->left->setFileName(name);
        if (channels == 2) {
            wave->right = std::make_unique<IWaveSound>();
            wave->right->takeSamples(right.data(), static_cast<std::uint32_t>(right.size()), rate,
                                     flags, IWaveSound::panRight);
            wave->right->setFileName(name);
        }
        WaveStruct* placed = track.slots().allocate(slot, std::move(wave));
        addWaveNameEvent(track, name, slot);
        return placed;
    }

    IAudioTrack track;
};

// 1000 frames of 16-bit stereo at 22050 Hz named with 8 characters: a carrier of length
// 4057 (a 44-byte header, 4000 data bytes, the name), golden bytes, the chunk length the
// bytes that follow it.
TEST_F(IAudioTrackTest, GoldenCarrierOfAStereoWave) {
    placeWave(3, 1000, 16, 2, 22050, "drum.wav");
    addAudioEvent(track, audioCommandPlay, 3, 0);
    const std::string chunk = chunkOf(track);
    ASSERT_GT(chunk.size(), 8u);
    EXPECT_EQ(chunk.substr(0, 4), "KAud");
    EXPECT_EQ(lengthField(chunk), chunk.size() - 8);
    const Bytes head(chunk.begin() + 8, chunk.begin() + 8 + 10 + 44);
    const Bytes golden{0x00, 0xFF, 0x7F, 0x9F, 0x59, 'Q', 'R', 'Z', 'N',  3,    'R',  'I', 'F', 'F',
                       0,    0,    0,    8,    'W',  'A', 'V', 'E', 'f',  'm',  't',  ' ', 0,   0,
                       0,    8,    0,    1,    0,    2,   0,   0,   0x56, 0x22, 0,    0,   0,   8,
                       0,    4,    0,    16,   'd',  'a', 't', 'a', 0,    0,    0x0F, 0xA0};
    EXPECT_EQ(head, golden);
    EXPECT_EQ(track.exportedSize(3), 4057);
    // Then the samples frame by frame (left two bytes, right two bytes), the name, the
    // play command and the end of track.
    const std::size_t samples = 8 + 10 + 44;
    EXPECT_EQ(static_cast<unsigned char>(chunk[samples + 2]), 255);
    EXPECT_EQ(chunk.substr(samples + 4000, 8), "drum.wav");
    const std::string tail = chunk.substr(samples + 4008);
    EXPECT_EQ(tail, std::string("\x00\xFF\x7F\x05QRZP\x03\x00\xFF\x2F\x00", 13));
}

// A chunk read back gives the same samples, rate, flags, pans and names, and writing it
// again writes the same bytes.
TEST_F(IAudioTrackTest, RoundTripKeepsEveryWave) {
    placeWave(0, 333, 8, 1, 11025, "/tmp/one.wav");
    placeWave(5, 1000, 16, 2, 44100, "/tmp/two.wav");
    addAudioEvent(track, audioCommandPlay, 0, 0);
    addAudioEvent(track, audioCommandVolume, 5, 480);
    setVolumeEventValue(track, static_cast<int>(track.numberOfEvents()), 50);
    const std::string first = chunkOf(track);
    EXPECT_TRUE(chunkOf(track) == first);

    IAudioTrack back;
    std::istringstream in(first);
    ASSERT_EQ(back.read(in), 0);
    EXPECT_TRUE(back.readProblem().isEmpty()) << back.readProblem().c_str();
    for (int slot : {0, 5}) {
        const WaveStruct* original = track.slots().wave(slot);
        const WaveStruct* read = back.slots().wave(slot);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(bytesOf(*read->left), bytesOf(*original->left));
        EXPECT_EQ(read->left->sample()->flags, original->left->sample()->flags);
        EXPECT_EQ(read->left->sample()->rate, original->left->sample()->rate);
        EXPECT_EQ(read->left->fileName(), original->left->fileName());
        EXPECT_EQ(read->left->frameSize(), original->left->frameSize());
        EXPECT_EQ(read->isStereo(), original->isStereo());
        if (read->isStereo()) EXPECT_EQ(bytesOf(*read->right), bytesOf(*original->right));
    }
    EXPECT_TRUE(chunkOf(back) == first);
}

// The dialog's volume is kept to 0-64 and replaces an earlier one.
TEST_F(IAudioTrackTest, VolumeValueIsSetOnce) {
    addAudioEvent(track, audioCommandVolume, 3, 100);
    for (int value : {90, 20}) setVolumeEventValue(track, 1, value);
    const CEvent& event = track.events().elementAtPosition(1);
    EXPECT_EQ(event.numberOfBytes(), 8u);
    EXPECT_EQ(event.byteAt(2), 6);
    EXPECT_EQ(event.byteAt(8), 20);
    setVolumeEventValue(track, 1, 90);
    EXPECT_EQ(track.events().elementAtPosition(1).byteAt(8), 64);
}

// A wave-name event of an empty slot, or of a slot beyond the 32, writes no carrier; two
// wave events on one slot write one carrier with its image; the length counts every
// image once.
TEST_F(IAudioTrackTest, EveryCarrierHasItsImageOnce) {
    placeWave(2, 100, 16, 1, 22050, "a.wav");
    addWaveNameEvent(track, "a-again.wav", 2);
    addWaveNameEvent(track, "empty.wav", 7);
    CEvent bad = makeWaveNameEvent("bad.wav", 40);
    track.insertEventAt(bad, 0);
    addAudioEvent(track, audioCommandPlay, 2, 0);
    const std::string chunk = chunkOf(track);
    EXPECT_EQ(lengthField(chunk), chunk.size() - 8);
    int carriers = 0;
    for (const CEvent& event : track.events()) carriers += hasProgramTag(event, "QRZN") ? 1 : 0;
    EXPECT_EQ(carriers, 1);
    EXPECT_EQ(track.exportedSize(2), 5 + 44 + 200 + 5);
    EXPECT_EQ(track.exportedSize(7), 0);
    IAudioTrack back;
    std::istringstream in(chunk);
    ASSERT_EQ(back.read(in), 0);
    EXPECT_NE(back.slots().wave(2), nullptr);
    EXPECT_EQ(back.slots().wave(7), nullptr);
}

// Commands play as 0x7F messages: V 3 90 (as a file may hold it) as V, 3, 90; a volume
// without its byte as 0x40; S 3 as S, 3, 0; a command naming a slot beyond the 32 plays
// nothing.
TEST_F(IAudioTrackTest, PlaybackListOfCommands) {
    CEvent volume = makeAudioCommandEvent(audioCommandVolume, 3, 100);
    volume.bytes().addAsLast(90);
    volume.bytes().replaceAtPosition(2, 6);
    track.insertEventAt(volume, 100);
    addAudioEvent(track, audioCommandStop, 3, 200);
    addAudioEvent(track, audioCommandVolume, 4, 300);
    addAudioEvent(track, audioCommandPlay, 77, 400);
    track.buildPlaybackList();
    const struct {
        int time;
        char letter;
        int slot, value;
    } expected[] = {{100, 'V', 3, 90}, {200, 'S', 3, 0}, {300, 'V', 4, 0x40}};
    ASSERT_EQ(track.playbackList().numberOfElements(), 3u);
    for (const auto& e : expected) {
        MidiMessageStruct message;
        ASSERT_EQ(track.nextMessage(message), 1);
        EXPECT_EQ(message.time, e.time);
        EXPECT_EQ(message.status, 0x7F);
        EXPECT_EQ(message.data1, e.letter);
        EXPECT_EQ(message.data2, e.slot);
        EXPECT_EQ(message.data3, e.value);
        track.advancePlayback();
    }
    MidiMessageStruct message;
    EXPECT_EQ(track.nextMessage(message), 0);
    EXPECT_EQ(track.playPosition(), 4);
}

// Hostile chunks never crash: every prefix of a good chunk, huge lengths, a carrier of
// a slot beyond 32, an image whose sizes, rate, bits or channels do not hold up.
TEST_F(IAudioTrackTest, HostileChunksAreReadSafely) {
    placeWave(1, 200, 16, 2, 22050, "x.wav");
    addAudioEvent(track, audioCommandPlay, 1, 0);
    const std::string good = chunkOf(track);
    for (std::size_t cut = 0; cut < good.size(); cut += 7) {
        IAudioTrack back;
        std::istringstream in(good.substr(0, cut));
        back.read(in);
    }
    std::string huge = good;
    huge[4] = '\xFF';
    {
        IAudioTrack back;
        std::istringstream in(huge);
        EXPECT_EQ(back.read(in), 0);  // ends at the end of the stream, wave intact
        EXPECT_NE(back.slots().wave(1), nullptr);
    }
    struct Damage {
        const char* what;
        std::size_t offset;  // into the image
        unsigned char value;
    } damages[] = {{"data size", 40, 0x7F}, {"rate", 26, 0x00},  {"rate high", 24, 0x01},
                   {"bits", 35, 24},        {"channels", 23, 3}, {"format", 21, 3}};
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::string bad = good;
        bad[8 + 10 + d.offset] = static_cast<char>(d.value);
        if (std::string(d.what) == "rate") bad[8 + 10 + 27] = 0;
        IAudioTrack back;
        std::istringstream in(bad);
        EXPECT_EQ(back.read(in), 0);
        EXPECT_EQ(back.slots().wave(1), nullptr);
        EXPECT_FALSE(back.readProblem().isEmpty());
    }
    std::string badSlot = good;
    badSlot[8 + 9] = 40;
    IAudioTrack back;
    std::istringstream in(badSlot);
    EXPECT_EQ(back.read(in), 0);
    for (int slot = 0; slot < IAudioTrack::slotCount; ++slot)
        EXPECT_EQ(back.slots().wave(slot), nullptr);
    EXPECT_EQ(freeAudioVoices.load(), 32 - 2);  // only the original track's wave holds voices
}

// A chunk that is not "KAud" is refused and left unread.
TEST_F(IAudioTrackTest, OtherChunkIsLeftUnread) {
    std::istringstream in(std::string("MTrk\0\0\0\4\0\xFF\x2F\0", 12));
    EXPECT_EQ(track.read(in), -1);
    char id[5] = {};
    in.read(id, 4);
    EXPECT_STREQ(id, "MTrk");
}

// A declared length larger than the events stops at the end of track.
TEST_F(IAudioTrackTest, ReadStopsAtEndOfTrack) {
    const std::string chunk("KAud\0\0\0\x40\0\xFF\x7F\x05QRZS\x01\0\xFF\x2F\0\0\x90\x40\x40", 25);
    std::istringstream in(chunk);
    ASSERT_EQ(track.read(in), 0);
    EXPECT_EQ(track.numberOfEvents(), 1u);
}

// Emptying a track that was read from a chunk and played: no events, waves, exported sizes
// or playback list are left, its times are absolute, and a wave added afterwards goes in
// as into a new track.
TEST_F(IAudioTrackTest, ResetLeavesANewTrack) {
    placeWave(2, 100, 16, 2, 22050, "a.wav");
    addAudioEvent(track, audioCommandPlay, 2, 960);
    const std::string chunk = chunkOf(track);
    IAudioTrack read;
    std::istringstream in(chunk);
    ASSERT_EQ(read.read(in), 0);
    read.buildPlaybackList();
    ASSERT_FALSE(read.playbackList().isEmpty());
    ASSERT_EQ(read.isAbsolute(), 0);

    read.reset();
    EXPECT_EQ(read.numberOfEvents(), 0u);
    EXPECT_TRUE(read.playbackList().isEmpty());
    EXPECT_EQ(read.playPosition(), 1);
    EXPECT_EQ(read.isAbsolute(), 1);
    for (int slot = 0; slot < IAudioTrack::slotCount; ++slot) {
        EXPECT_EQ(read.slots().wave(slot), nullptr) << slot;
        EXPECT_EQ(read.exportedSize(slot), 0) << slot;
    }
    EXPECT_GE(addAudioEvent(read, audioCommandPlay, 0, 480), 1);
}
