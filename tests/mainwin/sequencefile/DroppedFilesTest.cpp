// Dropped files: local file URIs decoded, sequence files accepted by their final
// extension in any case or a MIDI type.

#include "mainwin/DroppedFiles.hpp"

#include <gtest/gtest.h>

// An empty result means refusal, so one table covers both outcomes. Each percent escape becomes
// one byte, so an accented letter takes two, while a cut-off escape, non-hex digits or an encoded
// zero byte refuse the whole URI. A host other than localhost, another scheme or a bare path is
// refused too.
TEST(DroppedFiles, LocalFileUrisAreDecoded) {
    const struct {
        const char* uri;
        const char* path;
    } cases[] = {
        {"file:///home/me/My%20Song.mid", "/home/me/My Song.mid"},
        {"file://localhost/tmp/a.mid", "/tmp/a.mid"},
        {"FILE:///tmp/Caps.KSQ\r\n", "/tmp/Caps.KSQ"},
        {"file:/tmp/short.mid", "/tmp/short.mid"},
        {"file:///tmp/%C3%A9t%C3%A9.mid", "/tmp/\xC3\xA9t\xC3\xA9.mid"},
        {"file:///tmp/a.mid#part", "/tmp/a.mid"},
        {"file://otherhost/tmp/a.mid", ""},
        {"http://example.org/a.mid", ""},
        {"smb://server/share/a.mid", ""},
        {"file:///tmp/bad%2", ""},
        {"file:///tmp/bad%zz.mid", ""},
        {"file:///tmp/nul%00.mid", ""},
        {"file://", ""},
        {"/tmp/plain.mid", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(localPathOfUri(c.uri), c.path) << c.uri;
}

// The last extension of the last path component decides, so tune.mid.txt and a file notes inside
// tune.mid fail; a MIDI type admits a name whose extension would not.
TEST(DroppedFiles, SequenceFilesAreAccepted) {
    EXPECT_TRUE(acceptsDroppedFile("/tmp/TUNE.MID"));
    EXPECT_TRUE(acceptsDroppedFile("/tmp/tune.Ksq"));
    EXPECT_FALSE(acceptsDroppedFile("/tmp/notes.txt"));
    EXPECT_FALSE(acceptsDroppedFile("/tmp/tune.mid.txt"));
    EXPECT_FALSE(acceptsDroppedFile("/tmp/tune.mid/notes"));
    EXPECT_TRUE(acceptsDroppedFile("/tmp/tune.smf", "audio/midi"));
    EXPECT_TRUE(acceptsDroppedFile("/tmp/tune", "audio/x-midi"));
    // The first accepted local file of the list is opened.
    EXPECT_EQ(fileToOpenFromDrop({"# a comment", "file:///tmp/notes.txt", "http://x/a.mid",
                                  "file:///tmp/b%20c.mid", "file:///tmp/d.mid"}),
              "/tmp/b c.mid");
    // With no acceptable entry the result is an empty string.
    EXPECT_EQ(fileToOpenFromDrop({"file:///tmp/notes.txt"}), "");
}
