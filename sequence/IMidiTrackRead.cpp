// Reading a MIDI track's chunk. The chunk is taken apart into a TrackChunkContents first
// and only then put into the track, so a refused chunk leaves the track as it was.

#include <algorithm>
#include <istream>

#include "sequence/ChunkStream.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiEventReader.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/ProgramMetaEvents.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "sequence/TrackRowColumns.hpp"

struct TrackChunkContents {
    ITrack::EventList events;
    ITrack::EventList sysEx;
    bool hasName = false;
    IString name;
    int port = -1;
    int loopCount = -1;
    int volume = -1;
    int channel = -1;
    IString channelDigits, loopDigits, bankDigits, programDigits;
    bool hasComments = false;
    IString comments;
    bool hasCopyright = false;
    IString copyright;
    std::uint32_t endOfTrack = 0;
    ChunkLengthCount length;  // of the events kept, counted as they are read
    int bank = -1;            // the first bank select's and program change's values kept
    int program = -1;
    IString problem;
};

namespace {

IString metaText(const CEvent& event) {
    IString text;
    const std::size_t data = event.metaDataPosition();
    if (data == 0) return text;
    for (std::size_t i = data; i <= event.numberOfBytes(); ++i)
        text += static_cast<char>(event.byteAt(i));
    return text;
}

// A text of the conductor track that the comments window shows: the first non-empty one
// at time 0. Any other stays in its track, so a file keeps every text it had.
bool takeText(const CEvent& event, bool atStart, bool& taken, IString& into) {
    if (taken || !atStart) return false;
    IString text = metaText(event);
    if (text.isEmpty()) return false;
    taken = true;
    into = text;
    return true;
}

bool takeSetting(const CEvent& event, TrackChunkContents& c) {
    if (hasProgramTag(event, kSysExDescriptionTag)) {
        c.sysEx.addAsLast(event);
        return true;
    }
    SettingEventStruct setting;
    if (!parseSettingEvent(event, setting)) return false;  // another program's: it stays
    switch (setting.letter) {
        case kSettingBank:
            c.bankDigits = setting.digits;
            return true;
        case kSettingProgram:
            c.programDigits = setting.digits;
            return true;
        case kSettingLoop:
            c.loopCount = setting.value;
            c.loopDigits = setting.digits;
            return true;
        case kSettingVolume:
            c.volume = setting.value;
            return true;
        case kSettingChannel:
            if (setting.value >= 1 && setting.value <= 16) {
                c.channel = setting.value - 1;
                c.channelDigits = setting.digits;
            } else {
                c.problem =
                    IString::format("a channel setting of %s was left out", setting.digits.c_str());
            }
            return true;
        default:
            return false;
    }
}

// True when the event leaves the track (into the contents or dropped).
bool takeEvent(CEvent& event, bool atStart, int trackNumber, TrackChunkContents& c) {
    if (event.kind() == kKindSysExF0) {
        c.sysEx.addAsLast(std::move(event));
        return true;
    }
    if (event.kind() != kKindMeta) return false;
    switch (event.byteAt(1)) {
        case kMetaText:
            return trackNumber == 1 && takeText(event, atStart, c.hasComments, c.comments);
        case kMetaCopyright:
            return trackNumber == 1 && takeText(event, atStart, c.hasCopyright, c.copyright);
        case kMetaTrackName:
            if (c.hasName || !atStart) return false;
            c.hasName = true;
            c.name = metaText(event);
            return true;
        case kMetaPort: {
            if (event.byteAt(2) != 1) return false;
            const int port = event.byteAt(3);
            if (port >= IMidiTrack::portCount) {
                c.problem = IString::format("a port event names port %d, beyond the %d ports",
                                            port + 1, IMidiTrack::portCount);
                return false;
            }
            // A track has one port: the first names it, later ones are dropped.
            if (c.port < 0) c.port = port;
            return true;
        }
        case kMetaSequencerSpecific:
            return takeSetting(event, c);
        default:
            return false;
    }
}

// The values ITrack::bank and ITrack::program will find, noted on the way instead of
// walking the track again.
void noteBankAndProgram(const CEvent& event, TrackChunkContents& c) {
    if (event.kind() != kKindChannel) return;
    const std::uint8_t status = event.byteAt(1) & 0xF0u;
    if (c.bank < 0 && status == kControlChange && event.numberOfBytes() >= 3 &&
        event.byteAt(2) == kBankSelectController)
        c.bank = event.byteAt(3);
    else if (c.program < 0 && status == kProgramChange && event.numberOfBytes() >= 2)
        c.program = event.byteAt(2);
}

// The chunk is read on as its events are taken apart (fill), then to its end.
void parseTrackChunk(ChunkBytes& data, ChunkFill& fill, int trackNumber, TrackChunkContents& c) {
    MidiEventReader reader(data, &fill);
    // Sized once: growing by copying would double the peak of a large track.
    MidiEventReader::reserveFor(c.events, nullptr, fill.expected());
    // Each event is read in its place at the end, where one that leaves the track gives it
    // back; End of Track, not counted, is read beside.
    CEvent beside;
    bool inPlace = false;
    MidiEventReader::Result result;
    for (;;) {
        if (c.events.numberOfElements() == c.events.capacity())
            MidiEventReader::growFor(c.events, nullptr, fill.expected());
        inPlace = c.events.numberOfElements() < c.events.capacity();
        CEvent& event = inPlace ? c.events.addNewAsLast() : beside;
        if ((result = reader.read(event)) != MidiEventReader::Result::event) break;
        if (event.kind() == kKindMeta && event.byteAt(1) == kMetaEndOfTrack) {
            c.endOfTrack = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(reader.absoluteTime(), kMaxEventTime));
            break;
        }
        const auto delta = static_cast<std::uint32_t>(event.time());
        if (takeEvent(event, reader.absoluteTime() == 0, trackNumber, c)) {
            if (inPlace) c.events.removeLast();
            reader.carryDelta(delta);
            continue;
        }
        noteBankAndProgram(event, c);
        c.length.add(event, event.time());
        if (!inPlace) c.events.addAsLast(std::move(beside));
    }
    if (inPlace) c.events.removeLast();
    fill.finish();
    // Events sharing the chunk keep all of it: worth it only when they are most of it.
    if (reader.sharedBytes() != 0 && reader.sharedBytes() < data.size() / 2)
        for (CEvent& event : c.sysEx) event.bytes().unshare();
    if (!reader.problem().isEmpty() &&
        (result == MidiEventReader::Result::damaged || c.problem.isEmpty()))
        c.problem = reader.problem();
    c.events.compact();
}

}  // namespace

int IMidiTrack::read(std::istream& in) {
    m_readProblem = IString();
    for (;;) {
        ChunkHeaderStruct header;
        if (!readChunkHeader(in, header)) {
            m_readProblem = "no track chunk follows";
            return -1;
        }
        if (header.id == kAudioChunkId) {
            if (!unreadChunkHeader(in)) m_readProblem = "the audio chunk cannot be read again";
            return audioChunkNext;
        }
        if (header.length > kMaxChunkLength) {
            m_readProblem = IString::format("a chunk claims %u bytes, more than a chunk can hold",
                                            header.length);
            return -1;
        }
        if (header.id != kTrackChunkId) {
            skipChunkData(in, header.length);  // another program's chunk
            continue;
        }
        ChunkBytes data;
        ChunkFill fill(in, header.length, data);
        TrackChunkContents contents;
        parseTrackChunk(data, fill, trackNumber(), contents);
        if (data.size() < header.length && contents.problem.isEmpty())
            contents.problem =
                IString::format("the track chunk ends %zu bytes early, at the end of the file",
                                header.length - data.size());
        takeContents(contents);
        return 0;
    }
}

void IMidiTrack::takeContents(TrackChunkContents& contents) {
    if (trackNumber() == 1) {
        globalSysExList.removeAll();
        commentsText = contents.comments;
        copyrightText = contents.copyright;
    }
    if (globalSysExList.isEmpty())
        globalSysExList = std::move(contents.sysEx);
    else
        for (CEvent& event : contents.sysEx) globalSysExList.addAsLast(std::move(event));
    m_events = std::move(contents.events);
    m_cursor.invalidate();
    m_absolute = 0;
    m_endOfTrack = contents.endOfTrack;
    m_TrackLength = contents.length.length();
    m_readProblem = contents.problem;
    m_name = IString();
    m_hasName = false;
    showReadSettings(contents);
}

void IMidiTrack::showReadSettings(const TrackChunkContents& c) {
    if (c.hasName) setName(c.name);
    setPort(c.port);
    setLoopCount(c.loopCount > 0 ? c.loopCount : 0);
    if (c.loopCount >= 0) showCell(kTrackGridLoopColumn, settingDigitsForGrid(c.loopDigits));
    setVolume(c.volume >= 0 ? c.volume : 100);
    if (!c.bankDigits.isEmpty()) showCell(kTrackGridBankColumn, settingDigitsForGrid(c.bankDigits));
    if (!c.programDigits.isEmpty())
        showCell(kTrackGridProgramColumn, settingDigitsForGrid(c.programDigits));
    if (c.channel >= 0) {
        assignChannel(c.channel);
        showCell(kTrackGridChannelColumn, settingDigitsForGrid(c.channelDigits));
    } else {
        for (const CEvent& event : m_events)
            if (event.kind() == kKindChannel) {
                assignChannel(event.byteAt(1) & 0x0F);
                showCell(kTrackGridChannelColumn, trackGridChannelText(channel()));
                break;
            }
    }
    m_readBank = c.bank;
    m_readProgram = c.program;
    if (trackNumber() != 1 && channel() >= 0 && channel() <= 15)
        sendBankAndProgram(m_readBank, m_readProgram);
}

void IMidiTrack::sendBankAndProgram(int currentBank, int currentProgram) {
    MidiMessageStruct message;
    if (currentBank >= 0) {
        message.status = static_cast<std::uint8_t>(kControlChange + channel());
        message.data1 = kBankSelectController;
        message.data2 = static_cast<std::uint8_t>(currentBank);
        sendNow(message);
    }
    showCell(kTrackGridBankColumn,
             currentBank < 0 ? IString(kTrackGridNone) : IString(currentBank));
    if (currentProgram >= 0) {
        message = MidiMessageStruct();
        message.status = static_cast<std::uint8_t>(kProgramChange + channel());
        message.data1 = static_cast<std::uint8_t>(currentProgram);
        sendNow(message);
    }
    showCell(kTrackGridProgramColumn, programGridText(currentProgram));
}
