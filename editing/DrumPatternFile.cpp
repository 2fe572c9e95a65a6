/*
 * Turns a drum pattern track into file bytes and back, working on a string in memory; the two path
 * functions only add the disk access. Reading checks the header fields in file order, hands the
 * remaining bytes to the track's own reader, and ends by switching the new track to absolute
 * times. Each refusal goes through one helper, so a result carries either a message or a track.
 * Writing finishes the byte string before the disk is touched, and an empty string stands for a
 * track that could not be coded.
 */
#include "editing/DrumPatternFile.hpp"

#include <fstream>
#include <iterator>
#include <sstream>

#include "editing/DrumGridConstants.hpp"
#include "platform/base/Endian.hpp"
#include "platform/base/IException.hpp"
#include "platform/base/IFileReplacement.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

constexpr char kPatternTag[] = "KDrm";
// The 14 header bytes are 4 of tag, 4 of length and three 2-byte fields; the stored length of 6
// counts just those three fields.
constexpr std::size_t kTagBytes = 4, kHeaderBytes = 14;
constexpr std::uint32_t kHeaderLength = 6;

// Leaves the track pointer null and the header at its defaults, so callers must test the message
// before they use the track.
DrumPatternReadStruct refused(const IString& message) {
    DrumPatternReadStruct result;
    result.message = message;
    return result;
}

DrumPatternReadStruct failedRead(const IString& reason) {
    return refused(IString(kFailOnReadText) + ": " + reason);
}

// The reader moves System Exclusive events of every track it reads into the sequence's
// list; a pattern is no part of the sequence, so they are taken out again.
class SysExListGuard {
  public:
    SysExListGuard() : m_count(globalSysExList.numberOfElements()) {}
    // Trims from the end back to the count taken at construction, which relies on the reader
    // appending its events there. A list that did not grow is left alone.
    ~SysExListGuard() {
        while (globalSysExList.numberOfElements() > m_count) globalSysExList.removeLast();
    }
    SysExListGuard(const SysExListGuard&) = delete;
    SysExListGuard& operator=(const SysExListGuard&) = delete;

  private:
    std::size_t m_count;
};

}  // namespace

// The track count in the given header is ignored: 1 is written, the one value the reader accepts.
std::string codeDrumPattern(const DrumPatternHeaderStruct& header, IMidiTrack& pattern) {
    unsigned char head[kHeaderBytes];
    for (std::size_t i = 0; i < kTagBytes; ++i)
        head[i] = static_cast<unsigned char>(kPatternTag[i]);
    putBigEndian32(head + 4, kHeaderLength);
    putBigEndian16(head + 8, header.format);
    putBigEndian16(head + 10, 1);
    putBigEndian16(head + 12, header.division);
    std::ostringstream out(std::ios::binary);
    out.write(reinterpret_cast<const char*>(head), kHeaderBytes);
    // The time form is remembered because the track is written in delta times, and its length is
    // computed in that form just before the write.
    const int absolute = pattern.isAbsolute();
    pattern.toDeltaTimes();
    pattern.computeLength();
    const int written = pattern.write(out);
    // Restored before the write result is looked at, so a failed write also leaves the caller's
    // track in its old form.
    if (absolute) pattern.toAbsoluteTimes();
    return written == 0 ? out.str() : std::string();
}

DrumPatternReadStruct readDrumPatternBytes(const std::string& bytes, int trackNumber) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    // In this check and the next two the size test stands left of the ||, which keeps the field
    // from being read past the end. A 10-byte string with the right tag and length passes two
    // checks and is then refused for its track count, as bytes 10 and 11 do not exist.
    if (bytes.size() < kTagBytes || bytes.compare(0, kTagBytes, kPatternTag) != 0)
        return refused(kWrongFileTypeText);
    if (bytes.size() < 8 || bigEndian32(at + 4) != kHeaderLength)
        return refused(kInvalidHeaderLengthText);
    if (bytes.size() < 12 || bigEndian16(at + 10) != 1) return refused(kWrongTrackCountText);
    if (bytes.size() < kHeaderBytes) return failedRead("the header ends before the division");
    DrumPatternHeaderStruct header;
    header.format = bigEndian16(at + 8);
    header.division = bigEndian16(at + 12);
    if (header.division < kMinimumPatternDivision)
        return failedRead(IString::format("a division of %u ticks per quarter note is below %d",
                                          unsigned(header.division), kMinimumPatternDivision));
    // Never number 1: the reader would take the track for the conductor track.
    auto track = std::make_unique<IMidiTrack>(trackNumber > 1 ? trackNumber : 2, nullptr, nullptr);
    track->markGridless();
    std::istringstream in(bytes.substr(kHeaderBytes), std::ios::binary);
    int result;
    {
        // The inner block ends the guard right after the read, so the shared list is trimmed
        // before any of the returns below.
        SysExListGuard guard;
        result = track->read(in);
    }
    if (result == IMidiTrack::audioChunkNext) return failedRead("it holds an audio chunk");
    // A problem noted by the reader refuses the file even when the result is 0; a nonzero result
    // without a text gets the general message.
    if (result != 0 || !track->readProblem().isEmpty())
        return failedRead(track->readProblem().isEmpty() ? IString("no track chunk follows")
                                                         : track->readProblem());
    if (track->toAbsoluteTimes() != 0) return failedRead("its times run past 32 bits");
    DrumPatternReadStruct read;
    read.header = header;
    read.track = std::move(track);
    return read;
}

DrumPatternReadStruct readDrumPatternFile(const std::string& path, int trackNumber) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return refused(IString(kCantOpenText) + path);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) return refused(IString(kCantOpenText) + path);
    return readDrumPatternBytes(bytes, trackNumber);
}

bool writeDrumPatternFile(const std::string& path, const DrumPatternHeaderStruct& header,
                          IMidiTrack& pattern) {
    const std::string bytes = codeDrumPattern(header, pattern);
    // Leaving here keeps the existing file untouched when the track could not be coded.
    if (bytes.empty()) return false;
    try {
        IFileReplacement::replaceWith(path, bytes);
        return true;
    } catch (const IException&) {
        return false;
    }
}

IString drumPatternFileName(const IString& chosen) {
    const std::string& name = chosen.str();
    const std::size_t slash = name.find_last_of('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = name.find_last_of('.');
    // The dot must lie in the last path component. In "/my.dpf/beat" the last dot is at 3 and the
    // name starts at 8, so the result is "/my.dpf/beat.dpf"; "song.mid" becomes "song.mid.dpf".
    if (dot != std::string::npos && dot >= base &&
        IString::lowerCase(IString(name.substr(dot))) == IString(kPatternExtension))
        return chosen;
    return IString(name + kPatternExtension);
}
