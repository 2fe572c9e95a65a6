// The file history: filling, a new name at the end or, once full, at the top; a name
// already there changes nothing.

#include "mainwin/FileHistory.hpp"

#include <gtest/gtest.h>

TEST(FileHistory, FillsAtTheEndThenPushesFromTheTop) {
    FileHistory history;
    const FileHistory::UpdateStruct first = history.update("/songs/0.mid");
    EXPECT_TRUE(first.changed);
    EXPECT_TRUE(first.addSeparator);
    EXPECT_EQ(first.addedEntry, 0);
    for (int i = 1; i < FileHistory::size; ++i) {
        const FileHistory::UpdateStruct next = history.update(IString::format("/songs/%d.mid", i));
        EXPECT_FALSE(next.addSeparator);
        EXPECT_EQ(next.addedEntry, i);
    }
    EXPECT_EQ(history.menuText(9).str(), "~9 /songs/9.mid");
    const FileHistory::UpdateStruct eleventh = history.update("/songs/new.mid");
    EXPECT_TRUE(eleventh.retextAll);
    EXPECT_EQ(eleventh.addedEntry, -1);
    EXPECT_EQ(history.entry(0).str(), "/songs/new.mid");
    EXPECT_EQ(history.entry(1).str(), "/songs/0.mid");
    EXPECT_EQ(history.entry(9).str(), "/songs/8.mid");
    EXPECT_EQ(history.menuText(0).str(), "~0 /songs/new.mid");
    EXPECT_EQ(FileHistory::itemId(9), 15039u);
}

TEST(FileHistory, KnownNameKeepsTheOrder) {
    FileHistory history;
    history.fill({"/a.mid", "/b.mid", "/c.mid"});
    EXPECT_EQ(history.entriesInUse(), 3);
    EXPECT_FALSE(history.update("/b.mid").changed);
    EXPECT_EQ(history.entry(1).str(), "/b.mid");
    // Names differ in case on Linux: another file.
    EXPECT_EQ(history.update("/B.mid").addedEntry, 3);
    EXPECT_FALSE(history.update("").changed);
    // A gap in the profile ends the list.
    history.fill({"/a.mid", "", "/c.mid"});
    EXPECT_EQ(history.entriesInUse(), 1);
}
