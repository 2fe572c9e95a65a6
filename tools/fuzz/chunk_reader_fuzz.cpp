// libFuzzer target for the track chunk reader. Whatever the bytes, reading must end
// without a crash, a hang or unbounded memory, and what a track writes must read back
// as the same events.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiEventReader.hpp"
#include "sequence/MidiEventWriter.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "sequence/WaveImageTable.hpp"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "chunk fuzz: %s\n", what);
    std::abort();
}

void checkEventReader(const std::uint8_t* data, std::size_t size) {
    WaveImageTable images;
    MidiEventReader reader(data, size, &images);
    MidiEventWriter writer(&images);
    CEvent event;
    std::size_t events = 0;
    while (reader.read(event) == MidiEventReader::Result::event) {
        writer.write(event);
        if (++events > size)
            fail("more events than bytes");  // every event takes at least two bytes
    }
    const std::vector<unsigned char> out = writer.take();
    // What was written reads back as events the writer writes the same way.
    MidiEventReader again(out.data(), out.size(), &images);
    MidiEventWriter rewriter(&images);
    while (again.read(event) == MidiEventReader::Result::event) rewriter.write(event);
    const std::vector<unsigned char> second = rewriter.take();
    if (again.position() != out.size() || second != out)
        fail("written events read back differently");
}

void checkTrackRead(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
    for (int number = 1; number <= 64; ++number) {
        IMidiTrack track(number % 3 + 1, nullptr, nullptr);
        if (track.read(in) != 0) break;
        // As the file writer does, the conductor's texts go back in for the write.
        const ITrack::EventList before = track.events();
        if (track.trackNumber() == 1) {
            if (!copyrightText.isEmpty()) track.insertCopyright(copyrightText);
            if (!commentsText.isEmpty()) track.insertComments(commentsText);
        }
        std::ostringstream out(std::ios::binary);
        if (track.write(out) != 0) fail("write failed");
        track.events() = before;
        std::istringstream back(out.str(), std::ios::binary);
        IMidiTrack reread(track.trackNumber(), nullptr, nullptr);
        // A warning may come again (a port event beyond the eight stays in the track), but
        // what we wrote is never damaged.
        if (reread.read(back) != 0) fail("written chunk not read");
        if (reread.readProblem().indexOf("claims") || reread.readProblem().indexOf("cut off") ||
            reread.readProblem().indexOf("more than four") || reread.readProblem().indexOf("ends "))
            fail(reread.readProblem().c_str());
        if (reread.numberOfEvents() != track.numberOfEvents()) fail("event count changed");
        for (std::size_t i = 1; i <= track.numberOfEvents(); ++i)
            if (reread.events().elementAtPosition(i) != track.events().elementAtPosition(i))
                fail("event changed");
        if (reread.name() != track.name() || reread.port() != track.port())
            fail("name or port changed");
        track.buildPlaybackList();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkEventReader(data, size);
    checkTrackRead(data, size);
    return 0;
}
