#include "platform/profile/IProfile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ProfileTestDirectory.hpp"
#include "platform/base/IEventSemaphore.hpp"

namespace {

using Profile = ProfileTestDirectory;

std::string allBytes() {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    return bytes;
}

std::vector<std::string> names(const std::vector<IString>& list) {
    return {list.begin(), list.end()};
}

}  // namespace

// Every value and name comes back byte for byte after the file is read anew: blanks at
// either end, line ends, zeros, backslashes and the characters of our own format.
TEST_F(Profile, EveryByteSurvivesTheFile) {
    const std::string values[] = {
        "",        "Input Port  ", "  lead", "a\nb",     "\r\n",  std::string("\0\x01\xFF", 3),
        "\\x41\\", "#30",          "a=b=c",  "[Colors]", "é MPU", allBytes(),
        " ",       "\t",           "#",      "\\",       "x\\",   std::string(4, '\0'),
    };
    const std::string keyNames[] = {"k",  " Fore ", "a=b", "[x]", "#1", std::string("\0\n", 2),
                                    "\\", "=",      "]"};
    {
        IProfile profile("SEQUENCE.INI");
        int i = 0;
        for (const auto& value : values)
            profile.addOrReplaceElementWithKey(IString("v" + std::to_string(i++)), value, "Values");
        for (const auto& key : keyNames)
            profile.addOrReplaceElementWithKey(key, IString(key), key + "#app");
    }
    IProfile reread("SEQUENCE.INI");
    int i = 0;
    for (const auto& value : values) {
        EXPECT_EQ(reread.elementWithKey(IString("v" + std::to_string(i)), "Values").str(), value)
            << "value " << i;
        ++i;
    }
    for (const auto& key : keyNames) EXPECT_EQ(reread.elementWithKey(key, key + "#app").str(), key);
    // One line per application, key and the header: no raw line end leaked into the file.
    std::string text = fileText("SEQUENCE.INI");
    std::size_t lines = std::count(text.begin(), text.end(), '\n');
    std::size_t keys = std::size(values) + std::size(keyNames);
    EXPECT_EQ(lines, 1 + 2 * (1 + std::size(keyNames)) + keys);
}

// Applications and keys keep the order of their first writing; a replaced key keeps its
// place, a deleted and re-added one goes last, and an application goes with its last key.
TEST_F(Profile, InsertionOrderIsKept) {
    {
        IProfile profile("DRUMS.INI");
        for (const char* key : {"81", "35", "60"})
            profile.addOrReplaceElementWithKey(key, "x", "MIDI Default Percussion List");
        profile.addOrReplaceElementWithKey("1", "Acoustic Piano", "General MIDI");
        profile.addOrReplaceElementWithKey("Default", "Mine", "Drum Grid");
        profile.addOrReplaceElementWithKey("35", "Acoustic Bass Drum",
                                           "MIDI Default Percussion List");
        profile.deleteElementWithKey("81", "MIDI Default Percussion List");
        profile.addOrReplaceElementWithKey("81", "Open Triangle", "MIDI Default Percussion List");
        profile.deleteElementWithKey("1", "General MIDI");
        profile.addOrReplaceElementWithKey("1", "again", "General MIDI");
    }
    IProfile profile("DRUMS.INI");
    EXPECT_EQ(
        names(profile.applicationNames()),
        (std::vector<std::string>{"MIDI Default Percussion List", "Drum Grid", "General MIDI"}));
    EXPECT_EQ(names(profile.keyNames("MIDI Default Percussion List")),
              (std::vector<std::string>{"35", "60", "81"}));
    EXPECT_EQ(profile.elementWithKey("35", "MIDI Default Percussion List"), "Acoustic Bass Drum");
    EXPECT_EQ(profile.numberOfApplications(), 3u);
    EXPECT_EQ(profile.numberOfKeys("MIDI Default Percussion List"), 3u);
    EXPECT_EQ(profile.numberOfKeys("Nothing"), 0u);
    EXPECT_TRUE(profile.keyNames("Nothing").empty());
}

// Tests for applications and keys, and deletes of keys, whole applications and of
// things that are not there.
TEST_F(Profile, ContainsAndDelete) {
    IProfile profile("SEQUENCE.INI");
    EXPECT_EQ(profile.numberOfApplications(), 0u);
    EXPECT_FALSE(profile.containsApplication("Colors"));
    profile.addOrReplaceElementWithKey("Title Fore", 0, "Colors");
    profile.addOrReplaceElementWithKey("Title Back", 0x808000, "Colors");
    profile.addOrReplaceElementWithKey("XValue", 30, "WindowPos");
    EXPECT_TRUE(profile.containsApplication("Colors"));
    EXPECT_TRUE(profile.containsKeyName("Title Back", "Colors"));
    EXPECT_FALSE(profile.containsKeyName("Title Back", "WindowPos"));
    EXPECT_FALSE(profile.containsKeyName("title back", "Colors"));  // names are exact
    profile.deleteElementWithKey("Title Fore", "Colors");
    EXPECT_FALSE(profile.containsKeyName("Title Fore", "Colors"));
    profile.deleteElementWithKey("Title Back", "Colors");
    EXPECT_FALSE(profile.containsApplication("Colors"));
    unsigned long writes = profile.writeCount();
    profile.deleteElementWithKey("Nope", "WindowPos");
    profile.deleteElementWithApplication("Nope");
    profile.addOrReplaceElementWithKey("XValue", 30, "WindowPos");  // the same value again
    EXPECT_EQ(profile.writeCount(), writes);
    profile.deleteElementWithApplication("WindowPos");
    EXPECT_EQ(profile.numberOfApplications(), 0u);
    EXPECT_THROW(profile.addOrReplaceElementWithKey("", "x", "App"), IInvalidParameter);
    EXPECT_THROW(profile.addOrReplaceElementWithKey("k", "x", ""), IInvalidParameter);
}

// Integers are 4 bytes, least significant first, read back sign-extended; a value that is
// not 4 bytes is no integer, and a number beyond 32 bits is refused.
TEST_F(Profile, IntegersAreFourLittleEndianBytes) {
    IProfile profile("SEQUENCE.INI");
    profile.addOrReplaceElementWithKey("Division", 480, "Advanced");
    EXPECT_EQ(profile.elementWithKey("Division", "Advanced").str(),
              std::string("\xE0\x01\x00\x00", 4));
    EXPECT_EQ(profile.integerWithKey("Division", "Advanced"), 480);
    struct Case {
        long written;
        long read;
    } cases[] = {{0, 0},
                 {-1, -1},
                 {INT32_MIN, INT32_MIN},
                 {INT32_MAX, INT32_MAX},
                 {0xFFFFFFFFL, -1},
                 {0x3558FB, 0x3558FB}};
    for (const auto& c : cases) {
        profile.addOrReplaceElementWithKey("n", c.written, "Numbers");
        EXPECT_EQ(profile.integerWithKey("n", "Numbers"), c.read) << c.written;
    }
    profile.addOrReplaceElementWithKey("u", 961u, "Numbers");
    EXPECT_EQ(profile.integerWithKey("u", "Numbers"), 961);
    EXPECT_THROW(profile.addOrReplaceElementWithKey("n", 0x100000000L, "Numbers"),
                 IInvalidParameter);
    EXPECT_THROW(profile.addOrReplaceElementWithKey("n", -0x80000001L, "Numbers"),
                 IInvalidParameter);
    profile.addOrReplaceElementWithKey("t", "abcd", "Numbers");
    EXPECT_EQ(profile.integerWithKey("t", "Numbers"), 0x64636261);
    profile.addOrReplaceElementWithKey("t", "480", "Numbers");
    EXPECT_THROW(profile.integerWithKey("t", "Numbers"), IAccessError);
    IProfile reread("SEQUENCE.INI");
    EXPECT_EQ(reread.integerWithKey("Division", "Advanced"), 480);
    EXPECT_NE(fileText("SEQUENCE.INI").find("Division=#480\n"), std::string::npos);
}

// A read of a missing key or application throws an IException that names what is missing.
TEST_F(Profile, ReadingAMissingKeyThrows) {
    IProfile profile("SEQUENCE.INI");
    profile.addOrReplaceElementWithKey("Speakers", "0", "Metronome");
    try {
        profile.elementWithKey("Note", "Metronome");
        FAIL() << "no exception";
    } catch (const IProfileKeyNotFound& error) {
        EXPECT_NE(std::string(error.text()).find("\"Note\""), std::string::npos) << error.text();
        EXPECT_NE(std::string(error.text()).find("\"Metronome\""), std::string::npos)
            << error.text();
    }
    EXPECT_THROW(profile.integerWithKey("Note", "Metronome"), IProfileKeyNotFound);
    EXPECT_THROW(profile.elementWithKey("Speakers", "Colors"), IAccessError);
    EXPECT_THROW(profile.elementWithKey("Speakers", "Colors"), IException);
}

// Objects on one file share one image: each sees the other's writes at once, however the
// file was named, and the image lives on while any of them is open.
TEST_F(Profile, ObjectsOnOneFileShareTheirImage) {
    auto first = std::make_optional<IProfile>("PATCHES.INI");
    IProfile byPath(pathOf("PATCHES.INI"));
    IProfile byDottedPath((m_dir / "." / "PATCHES.INI").string());
    IProfile other("DRUMS.INI");
    first->addOrReplaceElementWithKey("1", "Acoustic Piano", "General MIDI");
    EXPECT_EQ(byPath.elementWithKey("1", "General MIDI"), "Acoustic Piano");
    byDottedPath.deleteElementWithApplication("General MIDI");
    EXPECT_FALSE(first->containsApplication("General MIDI"));
    EXPECT_FALSE(other.containsApplication("General MIDI"));
    EXPECT_EQ(first->name(), byPath.name());
    first->addOrReplaceElementWithKey("1", "x", "MT-32");
    first.reset();
    EXPECT_TRUE(byPath.containsApplication("MT-32"));
}

// Threads writing through their own objects on one file lose none of each other's keys.
TEST_F(Profile, ConcurrentWritersLoseNothing) {
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([t] {
            IProfile profile("SEQUENCE.INI");
            for (int k = 0; k < 25; ++k)
                profile.addOrReplaceElementWithKey(IString(k), static_cast<long>(t * 100 + k),
                                                   IString("T" + std::to_string(t)));
        });
    for (auto& writer : writers) writer.join();
    IProfile profile("SEQUENCE.INI");
    ASSERT_EQ(profile.numberOfApplications(), 4u);
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(profile.integerWithKey("24", IString("T" + std::to_string(t))), t * 100 + 24);
}

// A transaction writes the file once, at its commit; until then the file is untouched.
TEST_F(Profile, TransactionWritesTheFileOnce) {
    IProfile profile("PATCHES.INI");
    for (int k = 1; k <= 5; ++k)
        profile.addOrReplaceElementWithKey(IString(k), "old", "General MIDI");
    std::string before = fileText("PATCHES.INI");
    unsigned long writes = profile.writeCount();
    profile.beginTransaction();
    profile.deleteElementWithApplication("General MIDI");
    for (int k = 1; k <= 128; ++k)
        profile.addOrReplaceElementWithKey(IString(k), "(blank)", "General MIDI");
    EXPECT_EQ(profile.numberOfKeys("General MIDI"), 128u);  // the writer sees its changes
    EXPECT_EQ(fileText("PATCHES.INI"), before);
    profile.commitTransaction();
    EXPECT_EQ(profile.writeCount(), writes + 1);
    IProfile other("PATCHES.INI");
    EXPECT_EQ(other.numberOfKeys("General MIDI"), 128u);
    EXPECT_THROW(profile.commitTransaction(), IInvalidRequest);
}

// A transaction ended without commit (an exception on the way) restores the content of
// its beginning and writes nothing; nested ones write at the outermost commit.
TEST_F(Profile, TransactionWithoutCommitRollsBack) {
    IProfile profile("PATCHES.INI");
    profile.addOrReplaceElementWithKey("1", "Acoustic Piano", "General MIDI");
    unsigned long writes = profile.writeCount();
    try {
        IProfile::Transaction transaction(profile);
        profile.deleteElementWithApplication("General MIDI");
        profile.addOrReplaceElementWithKey("1", "half", "General MIDI");
        throw IAccessError("a save cut short");
    } catch (const IAccessError&) {
    }
    EXPECT_EQ(profile.elementWithKey("1", "General MIDI"), "Acoustic Piano");
    EXPECT_EQ(profile.writeCount(), writes);
    {
        IProfile::Transaction outer(profile);
        {
            IProfile::Transaction inner(profile);
            profile.addOrReplaceElementWithKey("2", "Bright", "General MIDI");
            inner.commit();
        }
        EXPECT_EQ(profile.writeCount(), writes);
        outer.commit();
    }
    EXPECT_EQ(profile.writeCount(), writes + 1);
    {
        IProfile dropped("PATCHES.INI");
        dropped.beginTransaction();
        dropped.deleteElementWithApplication("General MIDI");
    }  // destroyed with its transaction open
    EXPECT_TRUE(profile.containsKeyName("2", "General MIDI"));
}

// Another thread never sees a transaction half done: it waits until the commit.
TEST_F(Profile, OtherThreadsNeverSeeAHalfTransaction) {
    IProfile profile("PATCHES.INI");
    for (int k = 1; k <= 5; ++k) profile.addOrReplaceElementWithKey(IString(k), "old", "List");
    std::atomic<bool> done{false};
    std::atomic<int> wrongCounts{0};
    IEventSemaphore started;
    std::thread reader([&] {
        IProfile view("PATCHES.INI");
        started.post();
        while (!done.load()) {
            unsigned long n = view.numberOfKeys("List");
            if (n != 5 && n != 128) ++wrongCounts;
        }
    });
    started.wait();
    for (int round = 0; round < 20; ++round) {
        IProfile::Transaction transaction(profile);
        profile.deleteElementWithApplication("List");
        int count = round % 2 ? 5 : 128;
        for (int k = 1; k <= count; ++k)
            profile.addOrReplaceElementWithKey(IString(k), "new", "List");
        transaction.commit();
    }
    done = true;
    reader.join();
    EXPECT_EQ(wrongCounts.load(), 0);
}

// A write replaces the file by rename: a hard link to the old file keeps the whole old
// content, and no temporary file is left behind.
TEST_F(Profile, WritesReplaceTheFileWhole) {
    IProfile profile("SEQUENCE.INI");
    profile.addOrReplaceElementWithKey("Input Port", "MPU-401 Virtual", "Connections");
    std::string old = fileText("SEQUENCE.INI");
    std::filesystem::create_hard_link(pathOf("SEQUENCE.INI"), pathOf("old-link"));
    chmod(pathOf("SEQUENCE.INI").c_str(), 0640);
    profile.addOrReplaceElementWithKey("Output Port", "MPU-401 Virtual", "Connections");
    EXPECT_EQ(fileText("old-link"), old);
    EXPECT_NE(fileText("SEQUENCE.INI"), old);
    struct stat info {};
    ASSERT_EQ(stat(pathOf("SEQUENCE.INI").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);  // the old file's permissions carry over
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir))
        files.push_back(entry.path().filename());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"SEQUENCE.INI", "old-link"}));
}

// A write that cannot reach the disk throws IAccessError and leaves the image and the old
// file as they were; so does a failed transaction commit.
TEST_F(Profile, FailedWriteChangesNothing) {
    auto dir = m_dir / "private";
    std::filesystem::create_directories(dir);
    IProfile profile((dir / "SEQUENCE.INI").string());
    profile.addOrReplaceElementWithKey("Division", 480, "Advanced");
    std::filesystem::rename(dir, m_dir / "away");
    writeFile("private", "a file where the directory was");
    EXPECT_THROW(profile.addOrReplaceElementWithKey("Division", 960, "Advanced"), IAccessError);
    EXPECT_EQ(profile.integerWithKey("Division", "Advanced"), 480);
    profile.beginTransaction();
    profile.deleteElementWithApplication("Advanced");
    EXPECT_THROW(profile.commitTransaction(), IAccessError);
    EXPECT_EQ(profile.integerWithKey("Division", "Advanced"), 480);
    std::filesystem::remove(dir);
    std::filesystem::rename(m_dir / "away", dir);
    profile.addOrReplaceElementWithKey("Division", 960, "Advanced");
    EXPECT_NE(fileText("private/SEQUENCE.INI").find("Division=#960\n"), std::string::npos);
}

// A damaged file gives IProfileDamaged naming the file and the line, and no image of it
// stays behind: once mended it opens.
TEST_F(Profile, DamagedFilesAreRefusedWithFileAndLine) {
    const std::string header = "#kestrune-profile 1\n";
    struct Case {
        std::string content;
        int line;
    } cases[] = {
        {"not a profile\n", 1},
        {std::string("\xFF\xFF\xFF\xFF\x14\x00\x00\x00", 8), 1},
        {"#kestrune-profile 2\n[A]\nk=v\n", 1},
        {header + "k=v\n", 2},
        {header + "[A]\njust text\n", 3},
        {header + "[A\nk=v\n", 2},
        {header + "[]\nk=v\n", 2},
        {header + "[A]\n=v\n", 3},
        {header + "[A]\nk=\\q\n", 3},
        {header + "[A]\nk=\\x4\n", 3},
        {header + "[A]\nk=\\xZZ\n", 3},
        {header + "[A]\nk=trailing\\\n", 3},
        {header + "[A]\nk=#12a\n", 3},
        {header + "[A]\nk=#\n", 3},
        {header + "[A]\nk=#99999999999\n", 3},
        {header + "[A]\nk=1\nk=2\n", 4},
        {header + "[A]\nk=1\n[B]\nk=1\n[A]\nj=2\n", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        writeFile("SEQUENCE.INI", c.content);
        try {
            IProfile profile("SEQUENCE.INI");
            ADD_FAILURE() << "opened";
        } catch (const IProfileDamaged& error) {
            std::string text = error.text();
            EXPECT_NE(text.find(pathOf("SEQUENCE.INI")), std::string::npos) << text;
            EXPECT_NE(text.find("line " + std::to_string(c.line) + ":"), std::string::npos) << text;
        }
        EXPECT_EQ(fileText("SEQUENCE.INI"), c.content);  // never rewritten
    }
    writeFile("SEQUENCE.INI", header + "[A]\nk=v\n");
    EXPECT_EQ(IProfile("SEQUENCE.INI").elementWithKey("k", "A"), "v");
}

// A file that is no file (a directory) is an IAccessError, not a crash.
TEST_F(Profile, DirectoryInPlaceOfTheFileIsRefused) {
    std::filesystem::create_directories(m_dir / "SEQUENCE.INI");
    EXPECT_THROW(IProfile("SEQUENCE.INI"), IAccessError);
}

// An empty or missing file is an empty profile (the first run), and opening it to read
// creates nothing; comments, blank lines and line ends of other systems are accepted.
TEST_F(Profile, EmptyMissingAndHandEditedFilesOpen) {
    {
        IProfile missing("SEQUENCE.INI");
        EXPECT_EQ(missing.numberOfApplications(), 0u);
    }
    EXPECT_FALSE(std::filesystem::exists(pathOf("SEQUENCE.INI")));
    writeFile("SEQUENCE.INI", "");
    EXPECT_EQ(IProfile("SEQUENCE.INI").numberOfApplications(), 0u);
    writeFile("SEQUENCE.INI",
              "#kestrune-profile 1\r\n\r\n# a note\r\n[WindowPos]\r\nXValue=#30\r\n   \n[Empty]\n");
    IProfile edited("SEQUENCE.INI");
    EXPECT_EQ(edited.integerWithKey("XValue", "WindowPos"), 30);
    EXPECT_FALSE(edited.containsApplication("Empty"));
}
