// A track built through the window's model, written as the native file's audio chunk and
// read back, rebuilds the same objects, lanes and times.

#include <gtest/gtest.h>

#include <sstream>
#include <tuple>

#include "audio/AudioTrackModel.hpp"
#include "sequence/AudioCommands.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "tests/engine/wave/WaveTestSupport.hpp"

// Builds a small arrangement of waves and command objects in one model, writes its track to a
// string stream, reads that into a second track and lets a second model rebuild its objects from
// the events. Both models are then reduced to sorted tuples and compared. The track read back goes
// through toAbsoluteTimes before loadAudioEvents, because the objects' times are compared as
// absolute ones.
class AudioTrackRoundTrip : public wavetest::WaveLibrary {};

namespace {
// kind, slot, time, text, and the wave lanes' y.
using Shown = std::tuple<int, int, int, std::string, int>;
std::vector<Shown> shownBy(const AudioTrackModel& model) {
    std::vector<Shown> shown;
    for (const auto& object : model.objects())
        shown.emplace_back(object->kind(), object->slot, object->time,
                           object->isWave() ? object->text() : std::string(),
                           object->isWave() ? object->y : 0);
    // Sorting takes the objects' order out of the comparison, since edits and a rebuild need not
    // list them alike.
    std::sort(shown.begin(), shown.end());
    return shown;
}
}  // namespace

TEST_F(AudioTrackRoundTrip, RebuildShowsWhatWasBuilt) {
    if (std::system("sox --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "sox is missing";
    resetSequenceGlobals();
    IAudioTrack track;
    track.toAbsoluteTimes();
    AudioTrackModel model(track, nullptr);
    ASSERT_NE(model.addWave(soxSine("kick.wav", 16, 1, 22050)), nullptr);
    IAudioEventObject* pad = model.addWave(soxSine("pad.wav", 16, 2, 44100));
    ASSERT_NE(model.addWave(soxSine("hat.wav", 8, 1, 11025, 0.1, "unsigned-integer")), nullptr);
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(model.moveObject(*pad, 3840, model.scale().xOfTime(3840)));
    // The waves' lanes lie at y 250, 205 and 160, so y 200 is nearest to the pad and the loop's y
    // 160 below falls on the hat.
    IAudioEventObject* volume = model.insertEvent(audioCommandVolume, 119, 200);
    ASSERT_NE(volume, nullptr);
    ASSERT_TRUE(model.setVolume(*volume, 20));
    ASSERT_NE(model.insertEvent(audioCommandLoop, 200, 160), nullptr);
    ASSERT_NE(model.dropObject(*pad, 306, true), nullptr);

    std::ostringstream out;
    ASSERT_EQ(track.write(out), 0);
    IAudioTrack back;
    std::istringstream in(out.str());
    ASSERT_EQ(back.read(in), 0);
    ASSERT_EQ(back.toAbsoluteTimes(), 0);
    AudioTrackModel rebuilt(back, nullptr);
    rebuilt.loadAudioEvents();
    EXPECT_EQ(shownBy(rebuilt), shownBy(model));
    // The pad and its drag copy share one slot, so the rebuild has to count two uses.
    EXPECT_EQ(back.slots().useCount(pad->slot), 2);
    for (const auto& object : rebuilt.objects())
        EXPECT_EQ(object->x, rebuilt.scale().xOfTime(object->time));
}
