/*
 * Checks the parser, writer and reader for files of raw SysEx messages, first on byte images in
 * memory, then on disk, then against the Python library mido. Written files are compared through a
 * plain stream as well as through the reader, so an error shared by writer and reader would still
 * show. Each test that touches the disk works in its own temporary directory.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "tests/support/TemporaryDirectory.hpp"
#include "views/SyxFile.hpp"

namespace {

// A file that can't be opened gives an empty vector, so the comparison in the caller fails instead
// of anything being thrown.
SysExBytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return SysExBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void putFile(const std::string& path, const SysExBytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
}

// Needs a size of at least 2 to give a whole message: with 1 the F7 would overwrite the F0.
SysExBytes message(std::size_t size) {
    SysExBytes bytes(size, 0x11);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    // The mask keeps the filler in the data range 00-7F. In a message of 200 bytes, index 127
    // holds 7F, index 128 starts again at 00 and index 198 holds 46, so lost or shifted bytes
    // change the content.
    for (std::size_t i = 1; i + 1 < size; ++i) bytes[i] = std::uint8_t(i & 0x7F);
    return bytes;
}

// Returns the first interpreter that can import mido, the fixed path before the one found through
// PATH. An empty result means there is none, and the caller skips its test.
std::string pythonWithMido() {
    for (const char* python : {"/usr/bin/python3", "python3"})
        if (std::system((std::string(python) + " -c 'import mido' >/dev/null 2>&1").c_str()) == 0)
            return python;
    return std::string();
}

}  // namespace

// Files are checked whole: back to back messages, F0 to the first F7, data 00-7F, nothing
// between or after. A fault names the offset and gives no message at all.
TEST(SyxFile, ParseChecksTheWholeFile) {
    struct Case {
        SysExBytes image;
        std::size_t messages;
        const char* fault;  // part of the problem text, null when it reads
    } cases[] = {
        {{0xF0, 0x41, 0x10, 0xF7, 0xF0, 0x43, 0xF7}, 2, nullptr},
        {{}, 0, nullptr},
        {{0xF0, 0xF7}, 1, nullptr},
        {message(200), 1, nullptr},
        {message(65536), 1, nullptr},
        {{0xF0, 0x01, 0xF7, 0xF0, 0x02}, 0, "message without F7 at offset 3"},
        {{0x00, 0xF0, 0xF7}, 0, "byte 00 where F0 should begin a message at offset 0"},
        {{0xF0, 0x01, 0xF7, 0x00}, 0, "at offset 3"},
        {{0xF0, 0x01, 0x90, 0xF7}, 0, "byte 90 inside a message at offset 2"},
        {{0xF0, 0xF0, 0xF7}, 0, "inside a message at offset 1"},
    };
    // Offsets count from the start of the image: in F0 01 F7 F0 02 the unfinished message begins
    // at index 3, and the whole one before it isn't returned either.
    for (const Case& c : cases) {
        const SyxReadResult result = parseSyx(c.image, "bank.syx");
        EXPECT_EQ(result.ok, c.fault == nullptr) << result.problem;
        EXPECT_EQ(result.messages.size(), c.messages) << result.problem;
        if (c.fault) {
            EXPECT_NE(result.problem.find("bank.syx"), std::string::npos) << result.problem;
            EXPECT_NE(result.problem.find(c.fault), std::string::npos) << result.problem;
        }
    }
    // The table compares only the number of messages; this compares the content of a long one.
    EXPECT_EQ(parseSyx(message(65536), "x").messages.front(), message(65536));
}

// A write replaces the file only when it is complete; a failed one keeps the old file.
TEST(SyxFile, WriteReplacesOnlyWhenComplete) {
    TemporaryDirectory dir;
    const std::string path = dir.file("bank.syx");
    putFile(path, {0xF0, 0x7E, 0xF7});
    ASSERT_TRUE(writeSyxFile(path, {{0xF0, 0x41, 0x10, 0xF7}, {0xF0, 0x43, 0xF7}}));
    EXPECT_EQ(fileBytes(path), (SysExBytes{0xF0, 0x41, 0x10, 0xF7, 0xF0, 0x43, 0xF7}));
    const SyxReadResult back = readSyxFile(path);
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.messages.size(), 2u);

    // Mode 0500 forbids new or renamed entries in the directory but leaves bank.syx itself
    // writable, so a writer that overwrote it in place would succeed here and fail the check.
    ASSERT_EQ(chmod(dir.path().c_str(), 0500), 0);
    const bool written = writeSyxFile(path, {{0xF0, 0x01, 0xF7}});
    // Restored before any check can end the test, so that the directory's entries can be removed
    // again.
    chmod(dir.path().c_str(), 0700);
    // Root isn't bound by the mode bits, so its write may succeed; the old content is then not
    // expected either.
    if (geteuid() != 0) {
        EXPECT_FALSE(written);
    }
    if (!written) {
        EXPECT_EQ(fileBytes(path), (SysExBytes{0xF0, 0x41, 0x10, 0xF7, 0xF0, 0x43, 0xF7}));
    }
    EXPECT_FALSE(writeSyxFile(dir.file("no/such/dir.syx"), {{0xF0, 0xF7}}));
    EXPECT_FALSE(readSyxFile(dir.file("missing.syx")).ok);
}

// Our files read by mido's read_syx_file, and mido's written files read by us.
TEST(SyxFile, AgreesWithMido) {
    const std::string python = pythonWithMido();
    if (python.empty()) GTEST_SKIP() << "python3-mido is not installed";
    TemporaryDirectory dir;
    const std::string ours = dir.file("ours.syx"), theirs = dir.file("theirs.syx");
    ASSERT_TRUE(writeSyxFile(ours, {{0xF0, 0x41, 0x10, 0xF7}, message(200), {0xF0, 0xF7}}));
    // Prints the length of each message in our file on one line, then writes two of its own. The
    // data given to mido excludes F0 and F7, so 3 and 100 data bytes become messages of 5 and 102.
    const std::string script =
        "import mido,sys\n"
        "m=mido.read_syx_file(sys.argv[1])\n"
        "print(' '.join(str(len(x.bin())) for x in m))\n"
        "mido.write_syx_file(sys.argv[2],[mido.Message('sysex',data=[1,2,3]),"
        "mido.Message('sysex',data=list(range(100)))])\n";
    const std::string scriptPath = dir.file("check.py");
    // The unnamed stream is closed at the end of this statement, so the script is complete on disk
    // before Python starts.
    std::ofstream(scriptPath) << script;
    FILE* pipe = popen((python + " " + scriptPath + " " + ours + " " + theirs).c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[256] = {};
    ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
    // Waits for Python to exit, so its file is finished before it is read below.
    ASSERT_EQ(pclose(pipe), 0);
    EXPECT_STREQ(line, "4 200 2\n");
    const SyxReadResult back = readSyxFile(theirs);
    ASSERT_TRUE(back.ok) << back.problem;
    ASSERT_EQ(back.messages.size(), 2u);
    EXPECT_EQ(back.messages[0], (SysExBytes{0xF0, 1, 2, 3, 0xF7}));
    EXPECT_EQ(back.messages[1].size(), 102u);
}
