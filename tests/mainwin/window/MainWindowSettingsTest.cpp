#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "mainwin/ICellGrid.hpp"
#include "mainwin/ProgramResourceFiles.hpp"
#include "tests/mainwin/window/MainWindowFixture.hpp"

namespace {
class MainWindowSettings : public MainWindowFixture {};
}  // namespace

// The notebook's OK hands over File Format and Division every time, checked; the colours
// only when the notebook says they changed.
TEST_F(MainWindowSettings, ApplySettingsTakesFormatAndDivisionOnEveryOk) {
    start();
    ASSERT_TRUE(window);
    GridColorSettings& record = window->gridColorRecord();
    IColor before;
    window->trackGrid().cellBackground(before, 5, 4);

    record.pairs[GridColorSettings::channel].background = 0x102030;
    record.fileFormat = "KSeq";
    record.division = 960;
    window->applySettings();
    IColor after;
    window->trackGrid().cellBackground(after, 5, 4);
    EXPECT_EQ(after, before) << "no colour change was announced";
    EXPECT_EQ(window->fileFormat(), "KSeq");
    EXPECT_EQ(window->division(), 960);

    record.colorsChanged = 1;
    record.pairs[GridColorSettings::title].background = 0x445566;
    record.fileFormat = "RIFF";
    record.division = 0;
    window->applySettings();
    EXPECT_EQ(record.colorsChanged, 0);
    window->trackGrid().cellBackground(after, 5, 4);
    EXPECT_EQ(after, IColor::fromRGBLong(0x102030));
    window->trackGrid().cellBackground(after, 33, 1);
    EXPECT_EQ(after, IColor::fromRGBLong(0x445566));
    window->trackGrid().cellBackground(after, 1, 3);
    EXPECT_EQ(after, IColor::fromRGBLong(0x445566));
    EXPECT_EQ(window->fileFormat(), "MThd");
    EXPECT_EQ(window->division(), 480);
}

// New title colours reach the number cell of every row, also the one row of a format-0
// sequence.
TEST_F(MainWindowSettings, TitleColoursReachEveryRow) {
    const std::string file = KESTRUNE_TESTDATA_DIR "/midi-fq/midi/format-0.mid";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is missing";
    start();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->openSequencerFile(file.c_str()));
    ASSERT_EQ(window->trackGrid().rowCount(), 2);
    GridColorSettings& record = window->gridColorRecord();
    record.colorsChanged = 1;
    record.pairs[GridColorSettings::title].background = 0x445566;
    window->applySettings();
    IColor after;
    window->trackGrid().cellBackground(after, 2, 1);
    EXPECT_EQ(after, IColor::fromRGBLong(0x445566));
}

// A relative click file is the program's own, never one in the current directory.
TEST_F(MainWindowSettings, RelativeWaveFileIsTheProgramsOwn) {
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(m_dir);
    std::ofstream(m_dir / "METNOME.WAV") << "not a wave";
    IString found = programResourceFile("METNOME.WAV");
    std::filesystem::current_path(old);
    EXPECT_TRUE(found.endsWith("resources/sounds/METNOME.WAV")) << found;
    EXPECT_TRUE(std::filesystem::is_regular_file(found.str()));
    EXPECT_EQ(programResourceFile("/music/click.wav"), "/music/click.wav");
}
