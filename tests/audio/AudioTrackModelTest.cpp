// The audio track window's model: its objects stay on their events, slots keep their use
// counts, and every change reaches the track through the audio track operations.

#include "audio/AudioTrackModel.hpp"

#include <gtest/gtest.h>

#include "audio/AudioTrackOperations.hpp"
#include "engine/wave/WaveFileLoader.hpp"
#include "engine/wave/WaveStruct.hpp"
#include "sequence/AudioCommands.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/engine/wave/WaveTestSupport.hpp"

using namespace wavetest;

namespace {

// "P3", "V0=40", "N2" (a wave name of slot 2), "?" for anything else, in track order.
std::vector<std::string> eventsOf(const IAudioTrack& track) {
    std::vector<std::string> found;
    for (const CEvent& event : track.events()) {
        AudioCommandStruct command;
        if (parseAudioCommand(event, command) && command.letter != 'N') {
            std::string text = command.letter + std::to_string(command.slot);
            if (command.hasValue) text += "=" + std::to_string(command.value);
            found.push_back(text);
        } else if (event.numberOfBytes() > 7 && event.byteAt(6) == 'N') {
            found.push_back("N" + std::to_string(event.byteAt(7)));
        } else {
            found.push_back("?");
        }
    }
    return found;
}

}  // namespace

class AudioTrackModelTest : public WaveLibrary {
  protected:
    void SetUp() override {
        WaveLibrary::SetUp();
        if (std::system("sox --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox is missing";
        resetSequenceGlobals();
        track.toAbsoluteTimes();
        mono = soxSine("mono.wav", 16, 1, 22050);
        stereo = soxSine("stereo.wav", 16, 2, 22050);
    }
    // The object's event as eventsOf writes it; "" when it has none.
    std::string eventOf(const IAudioEventObject& object) {
        if (object.position < 1) return "";
        return eventsOf(track).at(object.position - 1);
    }

    IAudioTrack track;
    int modified = 0;
    AudioTrackModel model{track, &modified};
    std::string mono, stereo;
};

// After Add Wave its "P" stands at 1 and its name at 2, in front of older time-0 events; the
// icon goes to (34, 250), each further wave 45 lower, and a lane below 0 grows the container.
TEST_F(AudioTrackModelTest, AddWavePlacesEventsAndLanes) {
    IAudioEventObject* first = model.addWave(mono);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(first->text(), "mono.wav");
    EXPECT_EQ(std::make_pair(first->x, first->y), std::make_pair(34, 250));
    IAudioEventObject* second = model.addWave(stereo);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(eventsOf(track), (std::vector<std::string>{"P1", "N1", "P0", "N0"}));
    EXPECT_EQ(second->position, 1);
    EXPECT_EQ(first->position, 3);
    EXPECT_EQ(second->y, 205);
    for (int i = 0; i < 4; ++i) ASSERT_NE(model.addWave(mono), nullptr);
    EXPECT_EQ(model.containerHeight(), 280);
    IAudioEventObject* seventh = model.addWave(mono);  // 250 - 6 x 45 < 0
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(model.containerHeight(), 380);
    EXPECT_EQ(first->y, 350);
    EXPECT_EQ(seventh->y, 350 - 6 * 45);
    EXPECT_EQ(model.laneLines().front(), 350 - 16);
    EXPECT_EQ(model.laneLines().back(), seventh->y - 16);
}

// A 33rd wave, a file that is no wave and a missing file leave track, slots and voices as
// they were.
TEST_F(AudioTrackModelTest, FailedLoadsChangeNothing) {
    const std::string notWave = path("text.wav");
    writeFile(notWave, Bytes{'h', 'e', 'l', 'l', 'o'});
    EXPECT_EQ(model.addWave(notWave), nullptr);
    EXPECT_EQ(model.addWave(path("missing.wav")), nullptr);
    EXPECT_EQ(track.numberOfEvents(), 0u);
    EXPECT_EQ(track.slots().firstFree(), 0);
    EXPECT_EQ(freeAudioVoices.load(), 32);
    EXPECT_EQ(modified, 0);
    // 32 silent slots without voices of their own still count as loaded.
    for (int slot = 0; slot < 32; ++slot) {
        WaveStruct* wave = track.slots().allocate(slot);
        unsigned char bytes[16] = {};
        wave->left->takeSamples(bytes, sizeof bytes, 22050, sampleFlag16Bit, 127);
    }
    const std::size_t events = track.numberOfEvents();
    EXPECT_EQ(model.addWave(mono), nullptr);
    EXPECT_EQ(track.numberOfEvents(), events);
    EXPECT_TRUE(model.objects().empty());
}

// Two wave objects on one slot (a drag copy): deleting one keeps wave and name event, the
// second frees both; loop, reverse and volume objects never change a use count.
TEST_F(AudioTrackModelTest, UseCountsFollowWaveObjects) {
    IAudioEventObject* wave = model.addWave(stereo);
    ASSERT_NE(wave, nullptr);
    IAudioEventObject* copy = model.dropObject(*wave, 200, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(track.slots().useCount(0), 2);
    IAudioEventObject* loop = model.insertEvent(audioCommandLoop, 120, 240);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->y, 245);
    EXPECT_EQ(track.slots().useCount(0), 2);
    EXPECT_TRUE(model.deleteObject(loop));
    EXPECT_EQ(track.slots().useCount(0), 2);
    EXPECT_TRUE(model.deleteObject(wave));
    EXPECT_EQ(eventsOf(track), (std::vector<std::string>{"N0", "P0"}));
    EXPECT_NE(track.slots().wave(0), nullptr);
    EXPECT_TRUE(model.deleteObject(copy));
    EXPECT_EQ(track.numberOfEvents(), 0u);
    EXPECT_EQ(track.slots().wave(0), nullptr);
    EXPECT_EQ(freeAudioVoices.load(), 32);
}

// Moving one object and deleting another whose event lay ahead leaves each on its own event;
// a command on an object whose event is gone changes nothing.
TEST_F(AudioTrackModelTest, ObjectsStayOnTheirEvents) {
    IAudioEventObject* wave = model.addWave(mono);
    IAudioEventObject* volume = model.insertEvent(audioCommandVolume, 102, 250);
    IAudioEventObject* reverse = model.insertEvent(audioCommandReverse, 85, 250);
    IAudioEventObject* loop = model.insertEvent(audioCommandLoop, 68, 250);
    ASSERT_TRUE(wave && volume && reverse && loop);
    EXPECT_EQ(eventsOf(track), (std::vector<std::string>{"P0", "N0", "L0", "R0", "V0"}));
    ASSERT_TRUE(model.moveObject(*loop, 5000, 200));
    EXPECT_EQ(eventOf(*loop), "L0");
    ASSERT_TRUE(model.deleteObject(reverse));
    EXPECT_EQ(eventOf(*volume), "V0");
    EXPECT_EQ(eventOf(*loop), "L0");
    EXPECT_EQ(eventOf(*wave), "P0");
    ASSERT_TRUE(model.setVolume(*volume, 50));
    EXPECT_EQ(eventOf(*volume), "V0=50");
    EXPECT_EQ(track.events().elementAtPosition(volume->position).time(), 1920);
    EXPECT_EQ(track.events().elementAtPosition(loop->position).time(), 5000);

    // The event goes behind the model's back: its object is left without one.
    const int gone = loop->position;
    ASSERT_EQ(track.removeEvent(gone, 0), 0);
    loop->position = 0;
    const std::vector<std::string> before = eventsOf(track);
    EXPECT_FALSE(model.moveObject(*loop, 100, 40));
    EXPECT_EQ(eventsOf(track), before);
    EXPECT_EQ(moveAudioEvent(track, 99, 10), -1);
    EXPECT_EQ(moveAudioEvent(track, 1, -1), -1);
    EXPECT_EQ(eventsOf(track), before);
}

// Volume bytes: none after Cancel (data length 5), one after Ok, replaced by a second Ok;
// a drag copy keeps the value.
TEST_F(AudioTrackModelTest, VolumeValueBytes) {
    ASSERT_NE(model.addWave(mono), nullptr);
    IAudioEventObject* volume = model.insertEvent(audioCommandVolume, 60, 250);
    ASSERT_NE(volume, nullptr);
    auto bytes = [&](const IAudioEventObject& object) {
        return track.events().elementAtPosition(object.position).numberOfBytes();
    };
    EXPECT_EQ(bytes(*volume), 7u);
    ASSERT_TRUE(model.setVolume(*volume, 20));
    EXPECT_EQ(bytes(*volume), 8u);
    EXPECT_EQ(track.events().elementAtPosition(volume->position).byteAt(2), 6);
    ASSERT_TRUE(model.setVolume(*volume, 64));
    EXPECT_EQ(eventOf(*volume), "V0=64");
    IAudioEventObject* copy = model.dropObject(*volume, 300, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(eventOf(*copy), "V0=64");
    EXPECT_EQ(eventOf(*volume), "V0=64");
}

// Drops left of the origin are refused; at the origin the time is 0; an insert with no wave
// does nothing; the nearest wave wins, the first on a tie.
TEST_F(AudioTrackModelTest, DropsAndInsertsFindTheirPlace) {
    EXPECT_EQ(model.insertEvent(audioCommandVolume, 100, 100), nullptr);
    IAudioEventObject* top = model.addWave(mono);
    IAudioEventObject* lower = model.addWave(mono);  // y 205
    ASSERT_TRUE(top && lower);
    EXPECT_EQ(model.nearestWave(228), top);  // 22 from 250, 23 from 205
    EXPECT_EQ(model.nearestWave(227), lower);
    IAudioEventObject* copy = model.dropObject(*lower, 300, true);  // same lane: a tie
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(model.nearestWave(190), lower);
    EXPECT_EQ(model.dropObject(*lower, 33, false), nullptr);
    EXPECT_EQ(model.dropObject(*lower, 34, false), lower);
    EXPECT_EQ(lower->time, 0);
    EXPECT_EQ(lower->y, 205);
    IAudioEventObject* left = model.insertEvent(audioCommandLoop, 10, 206);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->time, 0);
    EXPECT_EQ(left->slot, lower->slot);
}

// While the transport plays every change is refused and the track stays as it was; Enter
// still plays.
TEST_F(AudioTrackModelTest, BusyRefusesChanges) {
    IAudioEventObject* wave = model.addWave(stereo);
    IAudioEventObject* volume = model.insertEvent(audioCommandVolume, 60, 250);
    ASSERT_TRUE(wave && volume);
    modified = 0;
    const std::vector<std::string> before = eventsOf(track);
    model.setBusy(true);
    EXPECT_EQ(model.addWave(mono), nullptr);
    EXPECT_EQ(model.insertEvent(audioCommandLoop, 60, 250), nullptr);
    EXPECT_FALSE(model.moveObject(*wave, 100, 40));
    EXPECT_EQ(model.dropObject(*wave, 100, true), nullptr);
    EXPECT_FALSE(model.setVolume(*volume, 3));
    EXPECT_FALSE(model.toggleLoop(*wave));
    EXPECT_FALSE(model.toggleReverse(*wave));
    EXPECT_FALSE(model.deleteObject(volume));
    EXPECT_EQ(eventsOf(track), before);
    EXPECT_EQ(wave->wave->left->loopFlag(), 0);
    EXPECT_EQ(modified, 0);
    model.playWave(*wave);
    int left = 0, right = 0;
    audioQueryState(wave->wave->left->voice(), left);
    audioQueryState(wave->wave->right->voice(), right);
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
}

// Loop on a wave whose left channel loops and right one does not ends with neither looping;
// Reverse twice restores the samples; both set the modified flag.
TEST_F(AudioTrackModelTest, LoopAndReverseSwitchBothChannels) {
    IAudioEventObject* wave = model.addWave(stereo);
    ASSERT_NE(wave, nullptr);
    wave->wave->left->setLoop(true);
    modified = 0;
    ASSERT_TRUE(model.toggleLoop(*wave));
    EXPECT_EQ(wave->wave->left->loopFlag(), 0);
    EXPECT_EQ(wave->wave->right->loopFlag(), 0);
    EXPECT_EQ(modified, 1);
    ASSERT_TRUE(model.toggleLoop(*wave));
    EXPECT_EQ(wave->wave->right->loopFlag(), 1);
    const SampleStruct* sample = wave->wave->right->sample();
    const Bytes original(sample->data, sample->data + sample->length);
    ASSERT_TRUE(model.toggleReverse(*wave));
    EXPECT_NE(Bytes(sample->data, sample->data + sample->length), original);
    ASSERT_TRUE(model.toggleReverse(*wave));
    EXPECT_EQ(Bytes(sample->data, sample->data + sample->length), original);
}

// Clearing empties objects, events, slots, sizes and the playback list and leaves the
// track in absolute-time form.
TEST_F(AudioTrackModelTest, ClearingEmptiesEverything) {
    ASSERT_NE(model.addWave(stereo), nullptr);
    ASSERT_NE(model.insertEvent(audioCommandLoop, 80, 250), nullptr);
    track.setExportedSize(0, 1234);
    track.buildPlaybackList();
    model.clickAt(90);
    model.clearAudioTrack();
    EXPECT_TRUE(model.objects().empty());
    EXPECT_EQ(track.numberOfEvents(), 0u);
    EXPECT_EQ(track.slots().firstFree(), 0);
    EXPECT_EQ(track.exportedSize(0), 0);
    EXPECT_EQ(track.playbackList().numberOfElements(), 0u);
    EXPECT_EQ(track.isAbsolute(), 1);
    EXPECT_TRUE(model.laneLines().empty());
    EXPECT_EQ(model.cursorX(), -1);
    EXPECT_EQ(freeAudioVoices.load(), 32);
}

// Rebuilding from a track: only "QRZ" commands of loaded slots make objects, at the x of
// their time and in the lane of their slot, and slot 31's lane lies inside the container.
TEST_F(AudioTrackModelTest, RebuildMakesObjectsOfLoadedSlots) {
    ASSERT_EQ(loadWaveFile(track.slots().allocate(0, std::make_unique<WaveStruct>()), mono.c_str()),
              0);
    ASSERT_EQ(
        loadWaveFile(track.slots().allocate(31, std::make_unique<WaveStruct>()), stereo.c_str()),
        0);
    addAudioEvent(track, audioCommandPlay, 0, 0);
    addAudioEvent(track, audioCommandVolume, 0, 1920);
    addAudioEvent(track, audioCommandPlay, 31, 960);
    addAudioEvent(track, audioCommandLoop, 5, 480);  // slot 5 is empty
    CEvent other = makeAudioCommandEvent(audioCommandReverse, 0, 100);
    other.bytes().replaceAtPosition(3, 'X');  // "XRZ"
    track.insertEventAt(other, 100);
    model.loadAudioEvents();
    ASSERT_EQ(model.objects().size(), 3u);
    EXPECT_EQ(track.slots().useCount(0), 1);
    EXPECT_EQ(track.slots().useCount(31), 1);
    for (const auto& object : model.objects()) {
        EXPECT_GE(object->y, 0);
        EXPECT_LT(object->y, model.containerHeight());
        EXPECT_EQ(object->x, model.scale().xOfTime(object->time));
        EXPECT_EQ(track.events().elementAtPosition(object->position).time(), object->time);
    }
    const IAudioEventObject& slot0 = *model.objects()[0];
    const IAudioEventObject& slot31 = *model.objects()[1];
    EXPECT_EQ(slot0.text(), "mono.wav");
    EXPECT_EQ(slot31.slot, 31);
    EXPECT_EQ(slot0.y - slot31.y, 31 * 45);
    EXPECT_EQ(model.objects()[2]->text(), " ");
    EXPECT_EQ(model.objects()[2]->x, 102);
}

// A wave's text is the name after the last "/" or "\".
TEST(WaveObjectText, NameAfterTheLastSeparator) {
    EXPECT_EQ(waveObjectText("/home/me/drums/kick.wav"), "kick.wav");
    EXPECT_EQ(waveObjectText("C:\\WAVES\\SNARE.WAV"), "SNARE.WAV");
    EXPECT_EQ(waveObjectText("plain.wav"), "plain.wav");
}
