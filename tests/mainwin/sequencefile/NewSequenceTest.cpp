// File > New: the default sequence of 33 tracks replaces the one shown.

#include <gtest/gtest.h>

#include "mainwin/FileTypeConversion.hpp"
#include "mainwin/SequenceFileWriter.hpp"
#include "tests/mainwin/sequencefile/SequenceFileTestSupport.hpp"

using namespace seqfiletest;

namespace {
class NewSequence : public SequenceFileTest {};
}  // namespace

// 33 tracks on their default channels, the settings' division and tag, and nothing left of
// the texts, System Exclusive messages and maps of the sequence before; a native one
// writes 34 chunks.
TEST_F(NewSequence, ReplacesTheSequenceShown) {
    LiveSequence live;
    commentsText = "Old";
    globalSysExList.addAsLast(CEvent());
    tempoMap.addAsLast(TempoMapEntry{});
    SequenceContents contents = newSequenceContents(96, "KSeq");
    installSequence(contents, live.tracks, live.audio, nullptr, nullptr);
    ASSERT_EQ(live.tracks.numberOfElements(), 33u);
    EXPECT_EQ(live.tracks.elementAtPosition(1)->channel(), -1);
    EXPECT_EQ(live.tracks.elementAtPosition(2)->channel(), 0);
    EXPECT_EQ(live.tracks.elementAtPosition(17)->channel(), 15);
    EXPECT_EQ(live.tracks.elementAtPosition(18)->channel(), 0);
    EXPECT_EQ(live.tracks.elementAtPosition(33)->trackNumber(), 33);
    EXPECT_EQ(sequenceHeader.division, 96);
    EXPECT_EQ(sequenceHeader.format, 1);
    EXPECT_EQ(sequenceHeader.id.str(), "KSeq");
    EXPECT_TRUE(commentsText.isEmpty());
    EXPECT_TRUE(globalSysExList.isEmpty());
    EXPECT_TRUE(tempoMap.isEmpty());
    const ConvertMenuStateStruct menus = convertMenuState(sequenceHeader);
    EXPECT_FALSE(menus.typeNative);
    EXPECT_TRUE(menus.type1);

    SequenceWriteInput input;
    input.tracks = &live.tracks;
    input.header = sequenceHeader;
    input.audio = &live.audio;
    std::ostringstream out(std::ios::binary);
    ASSERT_TRUE(writeSequenceFile(out, input));
    EXPECT_EQ(static_cast<unsigned char>(out.str()[11]), 34);
}
