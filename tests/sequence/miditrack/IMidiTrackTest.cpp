#include "sequence/IMidiTrack.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <sstream>
#include <thread>

#include "engine/wrapper/IRealTimeMidi.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"
#include "sequence/MidiTables.hpp"
#include "tests/sequence/chunk/ChunkTestBytes.hpp"
#include "tests/sequence/miditrack/MidiTrackFixture.hpp"

namespace {

class IMidiTrackRead : public MidiTrackFixture {};
class IMidiTrackWrite : public MidiTrackFixture {};
class IMidiTrackPlayback : public MidiTrackFixture {};
class IMidiTrackSettings : public MidiTrackFixture {};

const Bytes kEnd{0x00, 0xFF, 0x2F, 0x00};

Bytes setting(const char* word, const char* digits) {
    return Bytes{0x00, 0xFF, 0x7F, 0x07} + textBytes(word) + textBytes(digits);
}

Bytes meta(int delta, int type, const std::string& text) {
    return Bytes{static_cast<unsigned char>(delta), 0xFF, static_cast<unsigned char>(type),
                 static_cast<unsigned char>(text.size())} +
           textBytes(text);
}

int readTrack(IMidiTrack& track, const Bytes& file) {
    std::istringstream in = streamOf(file);
    return track.read(in);
}

Bytes writeTrack(IMidiTrack& track) {
    std::ostringstream out(std::ios::binary);
    EXPECT_EQ(track.write(out), 0);
    return bytesOfStream(out);
}

int countMeta(const IMidiTrack& track, int type) {
    int n = 0;
    for (const CEvent& e : track.events()) n += e.kind() == kKindMeta && e.byteAt(1) == type;
    return n;
}

std::vector<MidiMessageStruct> drain(IMidiTrack& track, std::size_t limit = 1000) {
    std::vector<MidiMessageStruct> taken;
    MidiMessageStruct m;
    while (taken.size() < limit && track.nextMessage(m) == 1) {
        taken.push_back(m);
        track.skipMessage();
    }
    return taken;
}

}  // namespace

// "LOOP" 003 and "VOLM" 080 give loop count 3 and volume 80; neither stays in the track.
TEST_F(IMidiTrackRead, LoopAndVolumeSettingsAreTakenOut) {
    IMidiTrack track(2, nullptr, nullptr);
    ASSERT_EQ(readTrack(track, chunkOf(setting("LOOP", "003") + setting("VOLM", "080") +
                                       Bytes{0x00, 0xC0, 0x05} + kEnd)),
              0);
    EXPECT_EQ(track.loopCount(), 3);
    EXPECT_EQ(track.volume(), 80);
    ASSERT_EQ(track.numberOfEvents(), 1u);
    EXPECT_EQ(bytesOf(track.events().firstElement()), (Bytes{0xC0, 0x05}));
    EXPECT_EQ(track.trackLength(), 3);
    EXPECT_TRUE(track.readProblem().isEmpty());
}

// Reading "KAud" leaves the stream at the chunk's first byte and returns 4309.
TEST_F(IMidiTrackRead, AudioChunkIsLeftInTheStream) {
    IMidiTrack track(2, nullptr, nullptr);
    std::istringstream in = streamOf(chunkOf(kEnd, "KAud"));
    EXPECT_EQ(track.read(in), IMidiTrack::audioChunkNext);
    char id[5] = {};
    in.read(id, 4);
    EXPECT_STREQ(id, "KAud");
}

// Another program's chunk is passed over by its length; reading stops at the end of file.
TEST_F(IMidiTrackRead, UnknownChunksAreSkipped) {
    IMidiTrack track(2, nullptr, nullptr);
    std::istringstream in =
        streamOf(chunkOf({1, 2, 3}, "XFIH") + chunkOf(Bytes{0x00, 0xC0, 0x07} + kEnd));
    ASSERT_EQ(track.read(in), 0);
    EXPECT_EQ(track.program(), 7);
    EXPECT_EQ(track.read(in), -1);
}

// After FF 2F 00 reading goes on at the chunk's declared end, whatever stands before it.
TEST_F(IMidiTrackRead, EndOfTrackEndsTheChunkAtItsDeclaredEnd) {
    IMidiTrack first(2, nullptr, nullptr), second(3, nullptr, nullptr);
    std::istringstream in =
        streamOf(chunkOf(Bytes{0x00, 0xC0, 0x01} + kEnd + Bytes{0x00, 0xC0, 0x02, 0x4D}) +
                 chunkOf(Bytes{0x00, 0xC0, 0x03} + kEnd));
    ASSERT_EQ(first.read(in), 0);
    ASSERT_EQ(second.read(in), 0);
    EXPECT_EQ(first.numberOfEvents(), 1u);
    EXPECT_EQ(second.program(), 3);
}

// Events taken out of the track give their delta to the next event, so nothing moves.
TEST_F(IMidiTrackRead, TakenEventsKeepLaterTimes) {
    IMidiTrack track(2, nullptr, nullptr);
    const Bytes data = Bytes{0x00, 0xC0, 0x01} +
                       Bytes{0x64, 0xFF, 0x20, 0x01, 0x02} +                   // port at 100
                       Bytes{0x0A, 0xF0, 0x02, 0x7E, 0xF7} +                   // SysEx at 110
                       Bytes{0x05, 0xFF, 0x7F, 0x07} + textBytes("VOLM090") +  // at 115
                       Bytes{0x05, 0x90, 0x3C, 0x40} + kEnd;
    ASSERT_EQ(readTrack(track, chunkOf(data)), 0);
    ASSERT_EQ(track.numberOfEvents(), 2u);
    EXPECT_EQ(track.events().elementAtPosition(2).time(), 120);
    EXPECT_EQ(track.port(), 2);
    EXPECT_EQ(globalSysExList.numberOfElements(), 1u);
}

// F0 System Exclusive events go to the program-wide list; reading track 1 empties it first.
TEST_F(IMidiTrackRead, SysExGoesToTheProgramWideList) {
    globalSysExList.addAsLast(eventOf(0, kKindSysExF0, {0xF0, 0x01, 0xF7}));
    IMidiTrack conductor(1, nullptr, nullptr);
    const Bytes sysex{0x00, 0xF0, 0x05, 0x43, 0x10, 0x4C, 0x00, 0xF7};
    const Bytes description = Bytes{0x00, 0xFF, 0x7F, 0x08} + textBytes("SYSXDesc");
    ASSERT_EQ(readTrack(conductor, chunkOf(description + sysex + kEnd)), 0);
    ASSERT_EQ(globalSysExList.numberOfElements(), 2u);
    EXPECT_EQ(bytesOf(globalSysExList.elementAtPosition(2)),
              (Bytes{0xF0, 0x43, 0x10, 0x4C, 0x00, 0xF7}));
    EXPECT_EQ(conductor.numberOfEvents(), 0u);
}

// Long System Exclusive events keep sharing the chunk's buffer only where they are most of
// it; a track of notes with one such event copies it out, so the buffer goes.
TEST_F(IMidiTrackRead, SysExSharesTheChunkOnlyWhereItIsMostOfIt) {
    Bytes sysex{0x00, 0xF0, 0x81, 0x00};  // 128 bytes
    for (int i = 0; i < 127; ++i) sysex.push_back(static_cast<unsigned char>(i));
    sysex.push_back(0xF7);
    Bytes notes;
    for (int i = 0; i < 100; ++i) notes = notes + Bytes{0x00, 0x90, 0x3C, 0x40};
    const struct {
        const char* name;
        Bytes data;
        bool shared;
    } cases[] = {
        {"mostly System Exclusive", notes + sysex + sysex + sysex + sysex, true},
        {"mostly notes", notes + sysex + notes, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetSequenceGlobals();
        {
            IMidiTrack track(1, nullptr, nullptr);
            ASSERT_EQ(readTrack(track, chunkOf(c.data + kEnd)), 0);
            EXPECT_EQ(track.numberOfEvents(), 100u * (c.shared ? 1 : 2));
        }
        ASSERT_GE(globalSysExList.numberOfElements(), 1u);
        const CEvent& read = globalSysExList.firstElement();
        EXPECT_EQ(read.bytes().isShared(), c.shared);
        EXPECT_EQ(bytesOf(read), Bytes(sysex.begin() + 1, sysex.begin() + 2) +
                                     Bytes(sysex.begin() + 4, sysex.end()));
    }
}

// The port byte must name one of the eight ports, and the channel digits 1-16; anything
// else is not taken as a setting.
TEST_F(IMidiTrackRead, PortAndChannelSettingsAreChecked) {
    const struct {
        const char* name;
        Bytes data;
        int port, channel;
        std::size_t events;
    } cases[] = {
        {"port 3", {0x00, 0xFF, 0x20, 0x01, 0x02}, 2, 1, 0},
        {"port 10", {0x00, 0xFF, 0x20, 0x01, 0x09}, -1, 1, 1},
        {"port event of two bytes", {0x00, 0xFF, 0x20, 0x02, 0x01, 0x01}, -1, 1, 1},
        {"two port events: the first counts",
         {0x00, 0xFF, 0x20, 0x01, 0x02, 0x00, 0xFF, 0x20, 0x01, 0x05},
         2,
         1,
         0},
        {"channel 10", setting("CHAN", "010"), -1, 9, 0},
        {"channel 17", setting("CHAN", "017"), -1, 1, 0},
        {"channel 0", setting("CHAN", "000"), -1, 1, 0},
    };
    for (const auto& c : cases) {
        IMidiTrack track(2, nullptr, nullptr);
        ASSERT_EQ(readTrack(track, chunkOf(c.data + kEnd)), 0) << c.name;
        EXPECT_EQ(track.port(), c.port) << c.name;
        EXPECT_EQ(track.channel(), c.channel) << c.name;
        EXPECT_EQ(track.numberOfEvents(), c.events) << c.name;
    }
}

// Without a channel setting the channel is the first channel message's.
TEST_F(IMidiTrackRead, ChannelComesFromTheFirstChannelMessage) {
    IMidiTrack track(2, nullptr, nullptr);
    ASSERT_EQ(readTrack(track, chunkOf(Bytes{0x00, 0xC5, 0x01, 0x00, 0x93, 0x3C, 0x40} + kEnd)), 0);
    EXPECT_EQ(track.channel(), 5);
}

// Another program's sequencer-specific events stay in the track and are written back.
TEST_F(IMidiTrackRead, ForeignSequencerSpecificEventsStay) {
    IMidiTrack track(2, nullptr, nullptr);
    const Bytes yamaha{0x00, 0xFF, 0x7F, 0x04, 0x43, 0x7B, 0x00, 0x58};
    ASSERT_EQ(readTrack(track, chunkOf(yamaha + kEnd)), 0);
    ASSERT_EQ(track.numberOfEvents(), 1u);
    const Bytes out = writeTrack(track);
    EXPECT_NE(std::search(out.begin(), out.end(), yamaha.begin() + 1, yamaha.end()), out.end());
}

// A chunk whose length runs past the end of the file ends there, with a note that it did;
// a length of nearly 2 GB costs no more memory than the bytes that are there.
TEST_F(IMidiTrackRead, TruncatedChunkKeepsWhatItHolds) {
    for (const long long length : {500LL, 0x7FFFFFFFLL}) {
        IMidiTrack track(2, nullptr, nullptr);
        ASSERT_EQ(
            readTrack(track, chunkOf(Bytes{0x00, 0xC0, 0x01, 0x00, 0x90, 0x3C}, "MTrk", length)),
            0);
        EXPECT_EQ(track.numberOfEvents(), 1u);
        EXPECT_FALSE(track.readProblem().isEmpty());
    }
}

// A chunk length of 2^31 or more is refused and the track stays as it was.
TEST_F(IMidiTrackRead, OversizedChunkIsRefused) {
    IMidiTrack track(2, nullptr, nullptr);
    track.appendEvent(eventOf(0, kKindChannel, {0xC0, 0x09}));
    EXPECT_EQ(readTrack(track, chunkOf(Bytes{0x00, 0xC0, 0x01} + kEnd, "MTrk", 0x80000000LL)), -1);
    EXPECT_FALSE(track.readProblem().isEmpty());
    EXPECT_EQ(track.program(), 9);
}

// Hostile chunks (random bodies, lengths that lie) never crash or hang: each read takes a
// chunk or ends, and the track never holds more events than the file has bytes.
TEST_F(IMidiTrackRead, RandomChunksEndSafely) {
    std::mt19937 random(5);
    for (int round = 0; round < 500; ++round) {
        Bytes file;
        for (int chunk = 0; chunk < 3; ++chunk) {
            Bytes body(random() % 200);
            for (auto& b : body) b = static_cast<unsigned char>(random() % 4 ? random() : 0xFF);
            const long long length =
                random() % 3 ? static_cast<long long>(body.size()) : random() % 400;
            file = file + chunkOf(body, random() % 8 ? "MTrk" : "XXXX", length);
        }
        file.resize(file.size() - random() % 6);
        std::istringstream in = streamOf(file);
        IMidiTrack track(random() % 3 + 1, nullptr, nullptr);
        int reads = 0;
        while (track.read(in) == 0) {
            ASSERT_LE(++reads, 3);
            EXPECT_LE(track.numberOfEvents(), file.size());
        }
    }
}

// A track's texts survive a read and a write, no more and no fewer: the conductor's first
// text and copyright go to the comments window (and come back once through the file
// writer), every other text, copyright and name stays, the conductor's name included.
TEST_F(IMidiTrackRead, TextEventsSurviveAReadAndAWrite) {
    const Bytes conductorData = meta(0, 0x03, "Conductor") + meta(0, 0x01, "Comments") +
                                meta(0, 0x02, "(c) Someone") + meta(0x60, 0x01, "Verse") + kEnd;
    IMidiTrack conductor(1, nullptr, nullptr);
    ASSERT_EQ(readTrack(conductor, chunkOf(conductorData)), 0);
    EXPECT_EQ(commentsText, "Comments");
    EXPECT_EQ(copyrightText, "(c) Someone");
    EXPECT_EQ(conductor.name(), "Conductor");
    EXPECT_EQ(countMeta(conductor, 0x01), 1);

    // The file writer puts the comments window's texts in front for the write.
    conductor.insertCopyright(copyrightText);
    conductor.insertComments(commentsText);
    const Bytes written = writeTrack(conductor);
    IMidiTrack again(1, nullptr, nullptr);
    commentsText = copyrightText = IString();
    ASSERT_EQ(readTrack(again, written), 0);
    EXPECT_EQ(commentsText, "Comments");
    EXPECT_EQ(copyrightText, "(c) Someone");
    EXPECT_EQ(again.name(), "Conductor");
    EXPECT_EQ(countMeta(again, 0x01), 1);
    EXPECT_EQ(countMeta(again, 0x02), 0);
    EXPECT_EQ(again.events().firstElement().time(), 0x60);
}

// Texts of the other tracks stay where they are; a name longer than the grid shows is
// kept and written whole.
TEST_F(IMidiTrackRead, TrackTextsAndLongNamesStay) {
    const std::string longName(80, 'n');
    IMidiTrack track(2, nullptr, nullptr);
    ASSERT_EQ(readTrack(track, chunkOf(meta(0, 0x03, longName) + meta(0, 0x01, "Lyric") +
                                       meta(0, 0x02, "Mine") + meta(0, 0x03, "Second") + kEnd)),
              0);
    EXPECT_EQ(track.name(), IString(longName));
    EXPECT_EQ(commentsText, "");
    EXPECT_EQ(countMeta(track, 0x01) + countMeta(track, 0x02) + countMeta(track, 0x03), 3);
    IMidiTrack again(2, nullptr, nullptr);
    ASSERT_EQ(readTrack(again, writeTrack(track)), 0);
    EXPECT_EQ(again.name(), IString(longName));
    EXPECT_EQ(countMeta(again, 0x01) + countMeta(again, 0x02) + countMeta(again, 0x03), 3);
}

// The written chunk carries loop count, volume and name from the track (in that order at
// time 0), the port and the end of track; its length is the bytes after it.
TEST_F(IMidiTrackWrite, WritesTheTracksSettings) {
    IMidiTrack track(2, nullptr, nullptr);
    track.setName("Bass");
    track.setLoopCount(2);
    track.setVolume(75);
    track.setPort(1);
    track.appendEvent(eventOf(0, kKindChannel, {0xC0, 0x21}));
    const Bytes expected =
        chunkOf(setting("LOOP", "002") + setting("VOLM", "075") + meta(0, 0x03, "Bass") +
                Bytes{0x00, 0xC0, 0x21} + Bytes{0x00, 0xFF, 0x20, 0x01, 0x01} + kEnd);
    EXPECT_EQ(writeTrack(track), expected);
}

// Loop count and volume are written clamped to 0-999; the conductor track writes neither.
TEST_F(IMidiTrackWrite, SettingsAreClampedAndTheConductorHasNone) {
    IMidiTrack track(2, nullptr, nullptr);
    track.setVolume(1500);
    track.setLoopCount(-4);
    EXPECT_EQ(writeTrack(track), chunkOf(setting("LOOP", "000") + setting("VOLM", "999") + kEnd));
    IMidiTrack conductor(1, nullptr, nullptr);
    EXPECT_EQ(writeTrack(conductor), chunkOf(kEnd));
}

// Writing twice gives the same bytes and leaves the track as it was.
TEST_F(IMidiTrackWrite, WritingTwiceGivesTheSameBytes) {
    IMidiTrack track(3, nullptr, nullptr);
    ASSERT_EQ(readTrack(track, chunkOf(meta(0, 0x03, "Keys") +
                                       Bytes{0x00, 0x90, 0x3C, 0x40, 0x60, 0x3C, 0x00} + kEnd)),
              0);
    const int length = track.trackLength();
    const std::size_t events = track.numberOfEvents();
    const Bytes first = writeTrack(track);
    EXPECT_EQ(writeTrack(track), first);
    EXPECT_EQ(track.trackLength(), length);
    EXPECT_EQ(track.numberOfEvents(), events);
}

// A track in absolute form is written with deltas.
TEST_F(IMidiTrackWrite, AbsoluteTrackIsWrittenWithDeltas) {
    IMidiTrack track(1, nullptr, nullptr);
    track.appendEvent(eventOf(10, kKindChannel, {0xC0, 0x01}));
    track.appendEvent(eventOf(20, kKindChannel, {0xC0, 0x02}));
    const Bytes deltas = writeTrack(track);
    track.toAbsoluteTimes();
    EXPECT_EQ(writeTrack(track), deltas);
}

// Tempo and key metas give messages of their data bytes; only channel messages and the
// tempo, time-signature and key metas enter the list, each with its absolute time.
TEST_F(IMidiTrackPlayback, ListHoldsChannelMessagesAndPlayedMetas) {
    IMidiTrack track(1, nullptr, nullptr);
    track.appendEvent(eventOf(0, kKindMeta, {0x51, 0x03, 0x07, 0xA1, 0x20}));
    track.appendEvent(eventOf(10, kKindMeta, {0x59, 0x02, 0xFD, 0x01}));
    track.appendEvent(eventOf(10, kKindMeta, {0x01, 0x01, 'x'}));
    track.appendEvent(eventOf(10, kKindSysExF0, {0xF0, 0x7E, 0xF7}));
    track.appendEvent(eventOf(10, kKindChannel, {0xC3, 0x05}));
    track.buildPlaybackList();
    const auto& list = track.playbackList();
    ASSERT_EQ(list.numberOfElements(), 3u);
    const auto& tempo = list.elementAtPosition(1);
    EXPECT_EQ(std::vector<int>({tempo.status, tempo.data1, tempo.data2, tempo.data3}),
              std::vector<int>({0x51, 0x07, 0xA1, 0x20}));
    const auto& key = list.elementAtPosition(2);
    EXPECT_EQ(std::vector<int>({key.status, key.data1, key.data2, key.data3, key.time}),
              std::vector<int>({0x59, 0xFD, 0x01, 0, 10}));
    const auto& program = list.elementAtPosition(3);
    EXPECT_EQ(std::vector<int>(
                  {program.status, program.data1, program.data2, program.time, program.track}),
              std::vector<int>({0xC3, 0x05, 0, 40, 1}));
}

// A note-on's velocity is scaled by the volume and stays in 1-127; velocity 0 stays 0.
TEST_F(IMidiTrackPlayback, VelocityIsScaledWithinRange) {
    const struct {
        int velocity, volume, expected;
    } cases[] = {
        {100, 50, 50}, {100, 100, 100}, {0, 50, 0},      {100, 200, 127},
        {10, 5, 1},    {64, 0, 1},      {127, 999, 127},
    };
    for (const auto& c : cases) {
        IMidiTrack track(2, nullptr, nullptr);
        track.appendEvent(eventOf(0, kKindChannel, {0x90, 0x3C, c.velocity}));
        track.setVolume(c.volume);
        track.buildPlaybackList();
        MidiMessageStruct m;
        ASSERT_EQ(track.nextMessage(m), 1);
        EXPECT_EQ(m.data2, c.expected) << c.velocity << " at " << c.volume;
    }
}

// A muted track yields rests at its messages' times, keeps its tempo events and resumes
// in place when unmuted.
TEST_F(IMidiTrackPlayback, MutedTrackKeepsTimeAndItsMetas) {
    IMidiTrack track(1, nullptr, nullptr);
    track.appendEvent(eventOf(0, kKindChannel, {0x90, 0x3C, 0x40}));
    track.appendEvent(eventOf(100, kKindMeta, {0x51, 0x03, 0x07, 0xA1, 0x20}));
    track.appendEvent(eventOf(100, kKindChannel, {0x80, 0x3C, 0x00}));
    track.appendEvent(eventOf(100, kKindChannel, {0x90, 0x3E, 0x40}));
    track.buildPlaybackList();
    track.setMute(1);
    const auto first = drain(track, 3);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].status, IMidiTrack::restStatus);
    EXPECT_EQ(first[1].status, 0x51);
    EXPECT_EQ(first[2].status, IMidiTrack::restStatus);
    EXPECT_EQ(first[2].time, 200);
    track.setMute(0);
    const auto rest = drain(track);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].status, 0x90);
    EXPECT_EQ(rest[0].time, 300);
}

// The merge thread takes messages while the GUI thread changes mute, volume and the
// record flag: every message is either a rest or the note, its velocity in range.
TEST_F(IMidiTrackPlayback, SettingsChangeWhileTheMergeThreadReads) {
    IMidiTrack track(2, nullptr, nullptr);
    for (int i = 0; i < 20000; ++i) track.appendEvent(eventOf(1, kKindChannel, {0x90, 0x3C, 100}));
    track.buildPlaybackList();
    std::atomic<bool> done{false};
    std::thread gui([&] {
        for (int i = 0; !done.load(); ++i) {
            track.setMute(i % 2);
            track.setVolume(i % 150);
            track.setRecordTrack(i % 3 == 0);
        }
    });
    std::size_t taken = 0;
    MidiMessageStruct m;
    while (track.nextMessage(m) == 1) {
        EXPECT_TRUE(m.status == IMidiTrack::restStatus ||
                    (m.status == 0x90 && m.data2 >= 1 && m.data2 <= 127));
        (void)track.isRecordTrack();
        track.skipMessage();
        ++taken;
    }
    done = true;
    gui.join();
    EXPECT_EQ(taken, 20000u);
}

// With loop count 2 a track of 4 bars plays three times, each pass following on, so the
// times never run backwards; then it has played out.
TEST_F(IMidiTrackPlayback, LoopRepeatsWithTimesFollowingOn) {
    IMidiTrack track(2, nullptr, nullptr);
    track.appendEvent(eventOf(0, kKindChannel, {0x90, 0x3C, 0x40}));
    track.appendEvent(eventOf(3 * 1920 + 100, kKindChannel, {0x80, 0x3C, 0x00}));
    track.setLoopCount(2);
    track.buildPlaybackList();
    track.rewind();
    EXPECT_EQ(track.updateLoopEnd(), 4);
    const auto taken = drain(track);
    ASSERT_EQ(taken.size(), 6u);
    for (std::size_t i = 0; i < taken.size(); ++i)
        EXPECT_EQ(taken[i].time, static_cast<int>(i / 2) * 7680 + (i % 2 ? 5860 : 0)) << i;
    EXPECT_EQ(track.loopsDone(), 2);
    EXPECT_EQ(track.checkLoop(12), 1);
}

// Before its last pass a looping track has not played out.
TEST_F(IMidiTrackPlayback, LoopingTrackHasNotPlayedOutBetweenPasses) {
    IMidiTrack track(2, nullptr, nullptr);
    track.appendEvent(eventOf(0, kKindChannel, {0xC0, 0x01}));
    track.setLoopCount(1);
    track.buildPlaybackList();
    track.rewind();
    track.updateLoopEnd();
    MidiMessageStruct m;
    ASSERT_EQ(track.nextMessage(m), 1);
    track.skipMessage();
    EXPECT_EQ(track.checkLoop(1), 0);
    ASSERT_EQ(track.nextMessage(m), 1);
    EXPECT_EQ(m.time, 1920);
    track.skipMessage();
    EXPECT_EQ(track.checkLoop(2), 1);
    EXPECT_EQ(track.nextMessage(m), 0);
}

// Locating bar 3 (4/4, 480 ticks) puts the cursor on the first message at tick 3840 or
// later; an event on the bar line belongs to the bar it starts.
TEST_F(IMidiTrackPlayback, LocateFindsTheBarsFirstMessage) {
    IMidiTrack track(2, nullptr, nullptr);
    for (int time : {0, 3839, 1, 500})  // absolute 0, 3839, 3840, 4340
        track.appendEvent(eventOf(time, kKindChannel, {0xC0, 0x01}));
    track.buildPlaybackList();
    EXPECT_EQ(track.locate(3), 0);
    EXPECT_EQ(track.playPosition(), 3u);
    EXPECT_EQ(track.locate(4), -1);
    IMidiTrack empty(3, nullptr, nullptr);
    EXPECT_EQ(empty.locate(1), -1);
}

// A locate into a later pass of a looping track starts that pass at the right time.
TEST_F(IMidiTrackPlayback, LocateIntoALaterPass) {
    IMidiTrack track(2, nullptr, nullptr);
    track.appendEvent(eventOf(0, kKindChannel, {0xC0, 0x01}));
    track.appendEvent(eventOf(1000, kKindChannel, {0xC0, 0x02}));
    track.setLoopCount(3);
    track.buildPlaybackList();
    ASSERT_EQ(track.locate(3), 0);  // pass 3 begins at bar 3
    MidiMessageStruct m;
    ASSERT_EQ(track.nextMessage(m), 1);
    EXPECT_EQ(m.time, 3840);
    EXPECT_EQ(track.loopsDone(), 2);
}

// setProgram and setBank replace only the set-up program change and bank select (at tick 0
// or before the first note) and move nothing else; a program change later in the song
// stays; the bank select stands before the program change at time 0.
TEST_F(IMidiTrackSettings, ProgramAndBankReplaceOnlyTheSetUp) {
    IMidiTrack track(2, nullptr, nullptr);
    track.assignChannel(3);
    track.appendEvent(eventOf(0, kKindChannel, {0xB3, 0x07, 0x64}));
    track.appendEvent(eventOf(0, kKindChannel, {0xC3, 0x05}));
    track.appendEvent(eventOf(0, kKindChannel, {0x93, 0x3C, 0x40}));
    track.appendEvent(eventOf(480, kKindChannel, {0xC3, 0x10}));
    track.appendEvent(eventOf(480, kKindChannel, {0x83, 0x3C, 0x00}));
    ASSERT_EQ(track.setProgram(20), 0);
    ASSERT_EQ(track.setBank(2), 0);
    EXPECT_FALSE(track.isAbsolute());
    std::vector<Bytes> bytes;
    std::vector<int> times;
    track.toAbsoluteTimes();
    for (const CEvent& e : track.events()) {
        bytes.push_back(bytesOf(e));
        times.push_back(e.time());
    }
    EXPECT_EQ(bytes, (std::vector<Bytes>{{0xB3, 0x00, 0x02},
                                         {0xC3, 0x14},
                                         {0xB3, 0x07, 0x64},
                                         {0x93, 0x3C, 0x40},
                                         {0xC3, 0x10},
                                         {0x83, 0x3C, 0x00}}));
    EXPECT_EQ(times, (std::vector<int>{0, 0, 0, 0, 480, 960}));
    track.toDeltaTimes();
    EXPECT_EQ(track.program(), 20);
    EXPECT_EQ(track.bank(), 2);
    ASSERT_EQ(track.setProgram(-1), 0);
    ASSERT_EQ(track.setProgram(-1), 0);  // the later change is no set-up
    EXPECT_EQ(track.program(), 16);
    EXPECT_EQ(track.numberOfEvents(), 5u);
}

// A program change before the first note counts as set-up even after tick 0.
TEST_F(IMidiTrackSettings, ProgramBeforeTheFirstNoteIsSetUp) {
    IMidiTrack track(2, nullptr, nullptr);
    track.appendEvent(eventOf(120, kKindChannel, {0xC0, 0x05}));
    track.appendEvent(eventOf(120, kKindChannel, {0x90, 0x3C, 0x40}));
    ASSERT_EQ(track.setProgram(7), 0);
    EXPECT_EQ(track.numberOfEvents(), 2u);
    EXPECT_EQ(track.program(), 7);
    EXPECT_EQ(track.events().elementAtPosition(1).time(), 0);
    EXPECT_EQ(track.events().elementAtPosition(2).time(), 240);
}

// The conductor track of a format 1 sequence has no grid row; of a format 0 sequence row 2.
TEST_F(IMidiTrackSettings, GridRowOfEachTrack) {
    IMidiTrack conductor(1, nullptr, nullptr), fifth(5, nullptr, nullptr);
    EXPECT_EQ(conductor.gridRow(), 0);
    EXPECT_EQ(fifth.gridRow(), 5);
    sequenceHeader.format = 0;
    EXPECT_EQ(conductor.gridRow(), 2);
}

// Recorded messages become events; a message whose status position holds a data byte
// uses the last status.
TEST_F(IMidiTrackSettings, AddMessageAppendsRecordedEvents) {
    IMidiTrack track(2, nullptr, nullptr);
    MidiMessageStruct m;
    m.status = 0x92;
    m.data1 = 0x3C;
    m.data2 = 0x40;
    m.time = 5;
    track.addMessage(m);
    m.status = 0x3E;
    m.data1 = 0x41;
    m.time = 7;
    track.addMessage(m);
    ASSERT_EQ(track.numberOfEvents(), 2u);
    EXPECT_EQ(bytesOf(track.events().elementAtPosition(2)), (Bytes{0x92, 0x3E, 0x41}));
}

namespace {

// A wrapper brought up on the virtual device, whose log shows what a track sends.
class IMidiTrackSend : public MidiTrackFixture {
  protected:
    void SetUp() override {
        MidiTrackFixture::SetUp();
        auto backend = std::make_unique<RtMidiVirtualBackend>();
        m_backend = backend.get();
        ASSERT_EQ(rtmidiInstallBackend(std::move(backend)), 0);
        m_midi = std::make_unique<IRealTimeMidi>(0, 0);
        ASSERT_EQ(m_midi->enableHardware(), 0);
        ASSERT_EQ(m_midi->createApplicationInstances(), 0);
        ASSERT_EQ(m_midi->startTimer(), 0);
        ASSERT_EQ(m_midi->linkInstances(), 0);
        ASSERT_EQ(m_midi->selectOutput(IString("")), 0);
    }
    void TearDown() override {
        m_midi.reset();
        rtmidiShutdown();
        MidiTrackFixture::TearDown();
    }
    std::vector<Bytes> sent(std::size_t count) {
        EXPECT_TRUE(m_backend->waitForLog(count, std::chrono::seconds(5)));
        std::vector<Bytes> bytes;
        for (const RtMidiLogEntry& entry : m_backend->log()) bytes.push_back(entry.bytes);
        return bytes;
    }

    RtMidiVirtualBackend* m_backend = nullptr;
    std::unique_ptr<IRealTimeMidi> m_midi;
};

}  // namespace

// sendEvent sends at once to the track's port, whatever the event's time.
TEST_F(IMidiTrackSend, SendEventSendsAtOnce) {
    IMidiTrack track(2, nullptr, m_midi.get());
    track.setPort(0);
    track.appendEvent(eventOf(600000, kKindChannel, {0x91, 0x3C, 0x40}));
    track.appendEvent(eventOf(0, kKindMeta, {0x01, 0x00}));
    EXPECT_EQ(track.sendEvent(1), 0);
    EXPECT_EQ(track.sendEvent(2), -1);
    EXPECT_EQ(track.sendEvent(3), -1);
    EXPECT_EQ(sent(1), (std::vector<Bytes>{{0x91, 0x3C, 0x40}}));
}

// Reading a track sends its bank and then its program on its channel.
TEST_F(IMidiTrackSend, ReadingSendsBankAndProgram) {
    IMidiTrack track(2, nullptr, m_midi.get());
    ASSERT_EQ(readTrack(track, chunkOf(Bytes{0x00, 0xC4, 0x11, 0x00, 0xB4, 0x00, 0x02} + kEnd)), 0);
    EXPECT_EQ(sent(2), (std::vector<Bytes>{{0xB4, 0x00, 0x02}, {0xC4, 0x11}}));
}
