// Files other programs wrote (mido, csvmidi) read whole, installed and saved: mido finds
// every message of the original in what we wrote, and the System Exclusive list survives.

#include <gtest/gtest.h>

#include "mainwin/SequenceFileReader.hpp"
#include "mainwin/SequenceFileWriter.hpp"
#include "sequence/NoteNames.hpp"
#include "tests/mainwin/sequencefile/SequenceFileTestSupport.hpp"

using namespace seqfiletest;

namespace {

class OtherProgramsRoundTrip : public SequenceFileTest {
  protected:
    // Reads original, saves it as ours and reads ours back; false after a failure.
    bool roundTrip(const std::string& original, const std::string& ours, SequenceContents& back) {
        LiveSequence live;
        SequenceContents contents;
        const SequenceReadResult read = loadSequenceFile(original, contents);
        EXPECT_EQ(read.code, 0) << original << ": " << read.message.str();
        if (read.code != 0) return false;
        m_sysEx = contents.sysEx.numberOfElements();
        installSequence(contents, live.tracks, live.audio, nullptr, nullptr);
        SequenceWriteInput input;
        input.tracks = &live.tracks;
        input.header = sequenceHeader;
        input.audio = &live.audio;
        // The key shown is the file's own; without one none is added.
        input.keyText = read.hasKey ? keySignatureName(read.key, read.minor) : IString();
        input.comments = commentsText;
        input.copyright = copyrightText;
        EXPECT_EQ(storeSequenceFile(ours, input).code, 0) << original;
        const SequenceReadResult again = loadSequenceFile(ours, back);
        EXPECT_EQ(again.code, 0) << ours << ": " << again.message.str();
        return again.code == 0;
    }
    std::size_t m_sysEx = 0;
};

}  // namespace

TEST_F(OtherProgramsRoundTrip, MidoFindsEveryMessageAgain) {
    const std::string python = pythonWithMido();
    if (python.empty()) GTEST_SKIP() << "python3 with mido (Debian python3-mido) is missing";
    const std::string here = KESTRUNE_SOURCE_DIR "/tests/mainwin/sequencefile/";
    const std::string fixtures = KESTRUNE_SOURCE_DIR "/tests/fixtures/";
    int status = 0;
    const std::string made = runCommand(
        python + " " + here + "make_whole_files.py '" + m_dir.string() + "' 2>&1", status);
    ASSERT_EQ(status, 0) << made;
    const std::string files[] = {path("sysex_300.mid"), fixtures + "running_status.mid",
                                 fixtures + "many_tracks.mid", fixtures + "sysex_f0.mid",
                                 fixtures + "f7_and_odd_metas.mid"};
    for (const std::string& original : files) {
        const std::string ours = path("ours.mid");
        SequenceContents back;
        if (!roundTrip(original, ours, back)) continue;
        EXPECT_EQ(back.sysEx.numberOfElements(), m_sysEx) << original;
        const std::string differences = runCommand(
            python + " " + fixtures + "compare_with_mido.py '" + original + "' '" + ours + "' 2>&1",
            status);
        EXPECT_EQ(status, 0) << original << ":\n" << differences;
    }
}

// The 300-byte message comes back whole, and the meter changes give their bars.
TEST_F(OtherProgramsRoundTrip, LongSysExAndMeterChangesSurvive) {
    const std::string python = pythonWithMido();
    if (python.empty()) GTEST_SKIP() << "python3 with mido (Debian python3-mido) is missing";
    int status = 0;
    const std::string made = runCommand(
        python + " " KESTRUNE_SOURCE_DIR "/tests/mainwin/sequencefile/make_whole_files.py '" +
            m_dir.string() + "' 2>&1",
        status);
    ASSERT_EQ(status, 0) << made;
    SequenceContents back;
    ASSERT_TRUE(roundTrip(path("sysex_300.mid"), path("ours.mid"), back));
    ASSERT_EQ(back.sysEx.numberOfElements(), 1u);
    const CEvent& message = back.sysEx.firstElement();
    ASSERT_EQ(message.numberOfBytes(), 302u);  // F0, the 300 bytes, F7
    EXPECT_EQ(message.byteAt(1), 0xF0);
    EXPECT_EQ(message.byteAt(301), 299 % 128);
    EXPECT_EQ(message.byteAt(302), 0xF7);
    LiveSequence live;
    installSequence(back, live.tracks, live.audio, nullptr, nullptr);
    EXPECT_EQ(meterMap.numberOfElements(), 2u);
    EXPECT_EQ(tempoMap.numberOfElements(), 3u);
    // Bar 2 is 7/8: 1680 ticks, so the last tempo change starts bar 3.
    EXPECT_EQ(ITrack::ticksPerBar(2), 1680u);
}
