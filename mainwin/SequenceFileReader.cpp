/*
 * Reads a sequence from a stream in three stages: the fixed header, the chunks it announces, then
 * the tempo, meter and key to show, taken from track 1. A refusal in the first two ends the read
 * with a code and a message; an unusable tempo or meter only adds a notice. The track readers
 * write into program-wide texts and a program-wide message list, so a stash sets the current ones
 * aside during the chunk stage and puts them back on every way out.
 */
#include "mainwin/SequenceFileReader.hpp"

#include <cstring>
#include <fstream>
#include <istream>
#include <utility>

#include "mainwin/SequenceFileTexts.hpp"
#include "sequence/BarArithmetic.hpp"
#include "sequence/ByteOrder.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

constexpr int kHeaderLength = 6;
constexpr int kChunkHeaderSize = 8;
constexpr unsigned kSmpteDivisionBit = 0x8000;

SequenceReadResult refusal(int code, const IString& message) {
    SequenceReadResult result;
    result.code = code;
    result.message = message;
    return result;
}

SequenceReadResult chunkError(const IString& reason) {
    return refusal(-1, IString(kErrorReadingFileText) + "\n" + reason);
}

// The track readers fill the program-wide texts and System Exclusive list; the sequence
// shown keeps its own until a read is installed.
class ProgramWideStash {
  public:
    // The globals are emptied outright after the move, so nothing depends on what a move leaves in
    // them and the track readers start with none.
    ProgramWideStash()
        : m_comments(std::move(commentsText)),
          m_copyright(std::move(copyrightText)),
          m_sysEx(std::move(globalSysExList)) {
        commentsText = IString();
        copyrightText = IString();
        globalSysExList.removeAll();
    }
    // Runs on a refusal as well, so the shown sequence gets its texts and messages back whether or
    // not the read succeeded.
    ~ProgramWideStash() {
        commentsText = std::move(m_comments);
        copyrightText = std::move(m_copyright);
        globalSysExList = std::move(m_sysEx);
    }
    // Has to be called before the stash goes, because the destructor overwrites what was read with
    // the old values.
    void takeReadInto(SequenceContents& into) {
        into.comments = commentsText;
        into.copyright = copyrightText;
        into.sysEx = std::move(globalSysExList);
        globalSysExList.removeAll();
    }

  private:
    IString m_comments;
    IString m_copyright;
    ILinkedSequence<CEvent> m_sysEx;
};

// Bytes from the stream's place to its end; -1 when the stream cannot tell.
long long bytesLeft(std::istream& in) {
    const std::streampos here = in.tellg();
    if (here < 0) return -1;
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.seekg(here);
    if (end < 0 || !in) {
        // A failed stream ignores a seek, so the error state is cleared before the position is put
        // back; otherwise the chunk reads that follow would fail too.
        in.clear();
        in.seekg(here);
        return -1;
    }
    return static_cast<long long>(end - here);
}

struct ConductorMetas {
    const CEvent* tempo = nullptr;
    const CEvent* meter = nullptr;
    const CEvent* key = nullptr;
};

// The first tempo, time signature and key signature of a track, in one pass: a long
// track without them is read through once, not once for each.
ConductorMetas firstConductorMetas(const IMidiTrack& track) {
    ConductorMetas found;
    for (const CEvent& event : track.events()) {
        if (event.kind() != kKindMeta) continue;
        const int type = event.byteAt(1);
        // Byte 1 is the meta type, and other types give a null slot. A filled slot is kept, so of
        // two tempo events the first in list order wins.
        const CEvent** slot = type == kMetaTempo           ? &found.tempo
                              : type == kMetaTimeSignature ? &found.meter
                              : type == kMetaKeySignature  ? &found.key
                                                           : nullptr;
        if (slot && !*slot) *slot = &event;
        if (found.tempo && found.meter && found.key) break;
    }
    return found;
}

// The fields' values from track 1; a first tempo or time signature that cannot be used
// is named in the notice and the default shown.
void takeConductorValues(const IMidiTrack& conductor, SequenceReadResult& result) {
    IString notice;
    const ConductorMetas metas = firstConductorMetas(conductor);
    int bpm = 0;
    if (metas.tempo && conductor.findMetaValue(kMetaTempo, bpm) == 0 && bpm > 0) {
        result.tempo = bpm;
    } else if (const CEvent* tempo = metas.tempo) {
        // Bytes count from 1: type, length, then three tempo bytes, so the value is whole only
        // from five bytes on. Tempo bytes 07 A1 20 give 458752 + 41216 + 32 = 500000 microseconds.
        notice += tempo->numberOfBytes() >= 5
                      ? IString::format(
                            "The first tempo of track 1 (%d microseconds a quarter "
                            "note) cannot be used; 120 beats per minute are shown.",
                            (tempo->byteAt(3) << 16) | (tempo->byteAt(4) << 8) | tempo->byteAt(5))
                      : IString(
                            "The first tempo of track 1 is cut short and cannot be used; "
                            "120 beats per minute are shown.");
    }
    int numerator = 0, denominator = 0;
    if (metas.meter && conductor.findMetaPair(kMetaTimeSignature, numerator, denominator) == 0 &&
        isValidMeter(numerator, denominator)) {
        result.numerator = numerator;
        result.denominator = denominator;
    } else if (const CEvent* meter = metas.meter) {
        if (!notice.isEmpty()) notice += "\n";
        notice += IString::format(
            "The first time signature of track 1 (numerator %d, denominator exponent %d) cannot "
            "be used; 4/4 is shown.",
            meter->byteAt(3), meter->byteAt(4));
    }
    int key = 0, minor = 0;
    if (metas.key && conductor.findMetaPair(kMetaKeySignature, key, minor) == 0) {
        result.key = key;
        result.minor = minor ? 1 : 0;
        result.hasKey = true;
    }
    result.notice = notice;
}

int defaultChannel(int track) {
    if (track == 1) return -1;
    return track <= 16 ? track - 2 : 0;
}

// Reads the chunks; a refusal names the track and the reader's reason.
SequenceReadResult readChunks(std::istream& in, unsigned chunks, SequenceContents& into) {
    SequenceReadResult result;
    for (unsigned k = 1; k <= chunks; ++k) {
        const int number = static_cast<int>(into.tracks.size()) + 1;
        auto track = std::make_unique<IMidiTrack>(number, nullptr, nullptr);
        track->assignChannel(defaultChannel(number));
        const int read = track->read(in);
        // The audio chunk is no track: the track object made for this turn is dropped without
        // being added, and the audio track reads on from the same stream.
        if (read == IMidiTrack::audioChunkNext) {
            if (into.audio->read(in) != 0 || !in)
                return chunkError("The audio chunk: " + into.audio->readProblem());
            into.audio->toAbsoluteTimes();
            into.hasAudioChunk = true;
            if (!into.audio->readProblem().isEmpty())
                result.trackProblems += "The audio chunk: " + into.audio->readProblem() + "\n";
            break;  // the audio chunk is the last
        }
        // The stream is tested besides the result, so a track that ran out of data is refused even
        // if its reader returned 0.
        if (read != 0 || !in)
            return chunkError(IString::format("Track %d: ", number) + track->readProblem());
        if (!track->readProblem().isEmpty())
            result.trackProblems +=
                IString::format("Track %d: ", number) + track->readProblem() + "\n";
        into.tracks.push_back(std::move(track));
    }
    if (into.tracks.empty()) return chunkError("The file holds no track chunk.");
    return result;
}

SequenceReadResult readHeader(std::istream& in, MidiFileHeader& header, unsigned short& chunks) {
    char tag[5] = {};
    in.read(tag, 4);
    if (in.gcount() != 4 ||
        (std::strcmp(tag, kNativeHeaderChunkId) != 0 && std::strcmp(tag, kMidiHeaderChunkId) != 0))
        return refusal(-10, kNotASequenceFileText);
    unsigned length = 0;
    unsigned short format = 0, division = 0;
    readBigEndian32(in, length);
    readBigEndian16(in, format);
    readBigEndian16(in, chunks);
    readBigEndian16(in, division);
    // One test covers all four reads, because a failed stream stays failed. It comes before the
    // field checks, so a file cut short is not judged by fields that never arrived.
    if (!in) return chunkError("The file ends inside its header.");
    if (length != kHeaderLength) return refusal(-14, kInvalidHeaderLengthText);
    if (format > 2) return refusal(-10, kInvalidFormatText);
    if (format == 2) return refusal(-10, kType2NotSupportedText);
    if (chunks == 0) return refusal(-12, kWrongNumberOfTracksText);
    // With the top bit set the word holds SMPTE timing, not ticks per quarter note: 480 is 0x01E0
    // and passes, 0xE728 is refused.
    if (division & kSmpteDivisionBit) return refusal(-1, kSmpteTimingText);
    if (division == 0) return refusal(-1, "The file gives 0 ticks per quarter note.");
    header.id = tag;
    header.length = kHeaderLength;
    header.format = format;
    header.division = division;
    return SequenceReadResult();
}

}  // namespace

SequenceReadResult readSequenceFile(std::istream& in, SequenceContents& into) {
    into = SequenceContents();
    unsigned short chunks = 0;
    SequenceReadResult result = readHeader(in, into.header, chunks);
    if (result.code != 0) return result;
    const long long left = bytesLeft(in);
    // Each chunk needs at least its 8-byte header, so 10 announced chunks need 80 bytes and a file
    // with 50 left is refused before a track is read. A stream that cannot tell gives -1 and skips
    // the test.
    if (left >= 0 && static_cast<long long>(chunks) * kChunkHeaderSize > left)
        return chunkError(IString::format(
            "The header announces %u chunks, but only %lld bytes follow it.", chunks, left));
    {
        ProgramWideStash stash;
        result = readChunks(in, chunks, into);
        if (result.code != 0) {
            // Tracks read before the failing chunk are dropped, so a refusal does not hand the
            // caller half a sequence.
            into = SequenceContents();
            return result;
        }
        stash.takeReadInto(into);
    }
    // A format 0 file with several track chunks is a format 1 sequence.
    if (into.header.format == 0 && into.tracks.size() > 1) into.header.format = 1;
    // Counts the tracks kept, not the chunks announced: 34 chunks made of 33 tracks and the audio
    // chunk give 33 here.
    into.header.tracks = static_cast<std::int32_t>(into.tracks.size());
    const IString problems = result.trackProblems;
    takeConductorValues(*into.tracks.front(), result);
    result.trackProblems = problems;
    return result;
}

SequenceReadResult loadSequenceFile(const std::string& name, SequenceContents& into) {
    // Binary mode prevents line-end translation, which would alter data bytes on platforms that do
    // it.
    std::ifstream in(name, std::ios::binary);
    if (!in.good()) return refusal(-13, IString(kCantOpenFileText) + IString(name.c_str()));
    return readSequenceFile(in, into);
}
