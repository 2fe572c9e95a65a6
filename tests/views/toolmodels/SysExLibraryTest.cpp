#include <gtest/gtest.h>

#include <iostream>

#include "mainwin/SequenceFileReader.hpp"
#include "mainwin/SequenceFileWriter.hpp"
#include "sequence/MidiTables.hpp"
#include "tests/mainwin/sequencefile/SequenceFileTestSupport.hpp"
#include "views/SysExLibrary.hpp"

using namespace seqfiletest;

namespace {

SysExBytes message(std::size_t size) {
    SysExBytes bytes(size, 0x11);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}

std::vector<int> numbers(const SysExLibrary& library) {
    std::vector<int> out;
    for (const auto& m : library.messages()) out.push_back(m.number);
    return out;
}

SysExLibrary threeMessages() {
    SysExLibrary library;
    for (int i = 0; i < 3; ++i) {
        library.addMessage();
        library.setMessage(std::size_t(i), {0xF0, std::uint8_t(i + 1), 0xF7},
                           "m" + std::to_string(i + 1));
    }
    return library;
}

}  // namespace

// Add numbers on from the count, Delete renumbers and resets it; every edit marks the
// librarian modified, also a Delete without a selection.
TEST(SysExLibrary, AddDeleteAndNumbers) {
    SysExLibrary library = threeMessages();
    EXPECT_TRUE(library.modified());
    library.deleteAt(1);
    EXPECT_EQ(numbers(library), (std::vector<int>{1, 2}));
    library.addMessage();
    EXPECT_EQ(library.messages().back().number, 3);

    SysExLibrary other = threeMessages();
    other.clearMessages();
    EXPECT_FALSE(other.modified());
    other = threeMessages();
    other.deleteAt(SIZE_MAX);
    EXPECT_EQ(numbers(other), (std::vector<int>{1, 2, 3}));
    other.addMessage();
    EXPECT_EQ(other.messages().back().number, 4);
}

// A file's messages replace the bytes of those there in order (number and description
// kept) and the rest are appended; Save refuses a message that is not whole.
TEST(SysExLibrary, FileMessagesReplaceThenAppend) {
    SysExLibrary library = threeMessages();
    library.takeFileMessages({{0xF0, 0x7E, 0xF7}});
    EXPECT_FALSE(library.modified());
    EXPECT_EQ(library.messages()[0].bytes, (SysExBytes{0xF0, 0x7E, 0xF7}));
    EXPECT_EQ(library.messages()[0].description, "m1");
    EXPECT_EQ(library.messages()[1].bytes, (SysExBytes{0xF0, 0x02, 0xF7}));

    SysExLibrary empty;
    empty.takeFileMessages({{0xF0, 0x41, 0x10, 0xF7}, {0xF0, 0x43, 0xF7}});
    EXPECT_EQ(numbers(empty), (std::vector<int>{1, 2}));
    empty.addMessage();
    EXPECT_EQ(empty.messages().back().number, 3);
    std::vector<SysExBytes> out;
    int bad = 0;
    ASSERT_TRUE(empty.fileMessages(out, bad));
    EXPECT_EQ(out.size(), 2u);  // the new message without bytes writes nothing

    empty.setMessage(2, {0xF0, 0x01}, "split");
    EXPECT_FALSE(empty.fileMessages(out, bad));
    EXPECT_EQ(bad, 3);
    EXPECT_TRUE(out.empty());
}

// Events for a sequence file: with descriptions FF 7F len "SYSX" text before each bare
// message, without them only the messages; the long description gets a two-byte length.
TEST(SysExLibrary, EventsForTrackOne) {
    SysExLibrary library;
    library.addMessage();
    library.setMessage(0, {0xF0, 0x41, 0xF7}, "Main");
    library.addMessage();  // no bytes: no events
    library.addMessage();
    library.setMessage(2, {0xF0, 0x43, 0xF7}, std::string(130, 'x'));
    ILinkedSequence<CEvent> native = library.toEvents(true);
    ASSERT_EQ(native.numberOfElements(), 4u);
    const CEvent& described = native.elementAtPosition(1);
    EXPECT_EQ(described.kind(), kKindMeta);
    std::vector<int> head;
    for (std::size_t i = 1; i <= described.numberOfBytes(); ++i)
        head.push_back(described.byteAt(i));
    EXPECT_EQ(head, (std::vector<int>{0x7F, 8, 'S', 'Y', 'S', 'X', 'M', 'a', 'i', 'n'}));
    EXPECT_EQ(native.elementAtPosition(2).kind(), kKindSysExF0);
    EXPECT_EQ(native.elementAtPosition(2).numberOfBytes(), 3u);
    EXPECT_EQ(native.elementAtPosition(3).byteAt(2), 0x81);  // 134 = 81 06
    EXPECT_EQ(native.elementAtPosition(3).byteAt(3), 0x06);
    EXPECT_EQ(library.toEvents(false).numberOfElements(), 2u);
}

// The System Exclusive list read back: descriptions checked against their bytes, a message
// after no description gets none, messages there are replaced first.
TEST(SysExLibrary, LoadFromTrack) {
    SysExLibrary source;
    source.addMessage();
    source.setMessage(0, {0xF0, 0x01, 0xF7}, "First");
    ILinkedSequence<CEvent> list = source.toEvents(true);
    CEvent bare;
    bare.setKind(kKindSysExF0);
    for (unsigned char b : {0xF0, 0x02, 0xF7}) bare.bytes().addAsLast(b);
    list.addAsLast(bare);
    CEvent lying = source.toEvents(true).firstElement();
    lying.bytes().elementAtPosition(2) = 40;  // length beyond its bytes
    list.addAsLast(lying);
    list.addAsLast(bare);

    SysExLibrary library;
    library.loadFromTrack(list);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(library.modified());
    ASSERT_EQ(library.size(), 3u);
    EXPECT_EQ(library.messages()[0].description, "First");
    EXPECT_EQ(library.messages()[0].bytes, (SysExBytes{0xF0, 0x01, 0xF7}));
    EXPECT_EQ(library.messages()[1].description, "");
    EXPECT_EQ(library.messages()[2].description, "");
    EXPECT_EQ(numbers(library), (std::vector<int>{1, 2, 3}));
}

class SysExLibraryFile : public SequenceFileTest {
  protected:
    // mido, reading the Standard MIDI File, finds both messages at tick 0 of track 1.
    void expectMidoFindsBothAtTickZero(const std::string& bytes) {
        const std::string python = pythonWithMido();
        if (python.empty()) {
            std::cout << "python3-mido is not installed: the file is not read by mido\n";
            return;
        }
        const std::string file = path("librarian.mid");
        writeFile(file, Bytes(bytes.begin(), bytes.end()));
        int status = 0;
        const std::string listing = runCommand(
            python + " " KESTRUNE_SOURCE_DIR "/tests/mainwin/sequencefile/mido_listing.py '" +
                file + "' 2>&1",
            status);
        ASSERT_EQ(status, 0) << listing;
        std::size_t found = 0;
        for (std::size_t at = listing.find("\n1 0 sysex "); at != std::string::npos;
             at = listing.find("\n1 0 sysex ", at + 1))
            ++found;
        EXPECT_EQ(found, 2u) << listing;
        EXPECT_NE(listing.find("data=(17, 17"), std::string::npos) << listing;
    }
};

// Through the program's writer and reader: both formats, a 200-byte message with the
// length 81 47, two saves storing each message once, and the same librarian read back.
TEST_F(SysExLibraryFile, RoundTripThroughSequenceFiles) {
    for (const char* tag : {"MThd", "KSeq"}) {
        SCOPED_TRACE(tag);
        resetSequenceGlobals();
        const Bytes file = header(1, 2) + chunk(meta(0x51, "\x07\xA1\x20") + kEnd) +
                           chunk(Bytes{0x00, 0x90, 0x3C, 0x40, 0x60, 0x3C, 0x00} + kEnd);
        std::istringstream in = streamOf(file);
        SequenceContents contents;
        ASSERT_EQ(readSequenceFile(in, contents).code, 0);
        LiveSequence live;
        installSequence(contents, live.tracks, live.audio, nullptr, nullptr);

        SysExLibrary library;
        library.addMessage();
        library.setMessage(0, message(200), "Long");
        library.addMessage();
        library.setMessage(1, {0xF0, 0x43, 0xF7}, "");
        const bool native = std::string(tag) == "KSeq";
        const ILinkedSequence<CEvent> events = library.toEvents(native);
        SequenceWriteInput input;
        input.tracks = &live.tracks;
        input.header = sequenceHeader;
        input.header.id = tag;
        input.audio = &live.audio;
        input.librarian = &events;
        std::ostringstream first, second;
        ASSERT_TRUE(writeSequenceFile(first, input));
        const std::size_t after = live.tracks.elementAtPosition(1)->events().numberOfElements();
        ASSERT_TRUE(writeSequenceFile(second, input));
        EXPECT_EQ(first.str(), second.str());
        EXPECT_EQ(live.tracks.elementAtPosition(1)->events().numberOfElements(), after);
        const std::string bytes = first.str();
        EXPECT_NE(bytes.find(std::string("\xF0\x81\x47", 3)), std::string::npos);
        EXPECT_EQ(bytes.find("SYSXLong") != std::string::npos, native);
        if (!native) expectMidoFindsBothAtTickZero(bytes);

        resetSequenceGlobals();
        std::istringstream back(bytes, std::ios::binary);
        SequenceContents read;
        ASSERT_EQ(readSequenceFile(back, read).code, 0);
        SysExLibrary loaded;
        loaded.loadFromTrack(read.sysEx);
        ASSERT_EQ(loaded.size(), 2u);
        EXPECT_EQ(loaded.messages()[0].bytes, message(200));
        EXPECT_EQ(loaded.messages()[0].description, native ? "Long" : "");
        EXPECT_EQ(loaded.messages()[1].bytes, (SysExBytes{0xF0, 0x43, 0xF7}));
    }
}
