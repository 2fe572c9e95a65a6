/*
 * Carries the settings of one track between the text cells of a grid row, the edit window's lists
 * and the track itself. valuesFromRow parses a row into numbers; applyValues writes them to grid
 * and track, given the saved values to tell what changed; revertValues puts saved values back and
 * sends bank and program to the port. The text and index helpers convert between shown text and
 * stored numbers, which start at 0 for program, bank and port, with -1 for none.
 */
#include "editing/TrackEditModel.hpp"

#include <algorithm>

#include "platform/profile/IProfile.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/TrackMidiPorts.hpp"
#include "sequence/TrackRowColumns.hpp"
#include "sequence/TrackRowSink.hpp"

namespace trackedit {

namespace {

constexpr int kNameLength = 32;

// A profile that throws counts as one without the list, so buildPatchList falls back instead of
// failing.
bool hasList(const IProfile* patches, const IString& name) {
    try {
        return patches && patches->containsApplication(name);
    } catch (...) {
        return false;
    }
}

IString patchName(const IProfile* patches, const IString& list, int key) {
    try {
        const IString k(key);
        if (patches && patches->containsKeyName(k, list)) return patches->elementWithKey(k, list);
    } catch (...) {
    }
    return IString();
}

int clamped(long value, int lowest, int highest) {
    return int(std::clamp<long>(value, lowest, highest));
}

// A leading dash is enough to count as none, so a negative number such as "-5" does too.
bool isNone(const IString& text) {
    return IString::stripBlanks(text).isEmpty() || IString::stripBlanks(text).startsWith("-");
}

IString portText(int port) {
    return port < 0 ? IString(kTrackGridNone) : IString(port + 1);
}

}  // namespace

TrackEditPatchListStruct buildPatchList(int numbering, const IString& listName,
                                        const IProfile* patches) {
    TrackEditPatchListStruct list;
    list.listName = listName;
    // The wanted list gives way to General MIDI, and that to bare numbers, when the profile lacks
    // it. The name finally used is returned in listName.
    if (list.listName != kNumericList && !hasList(patches, list.listName))
        list.listName = hasList(patches, kGeneralMidiList) ? kGeneralMidiList : kNumericList;
    const int first = numbering == 1 ? 1 : 0;
    list.programItems.push_back(kTrackGridNone);
    list.patchLines.push_back(kNoneLine);
    // Both lists get the none entry and then 128 programs, so an index fits either one. The
    // profile's keys run from 1 to 128 under both numberings: the first program has key 1 whether
    // it is shown as 0 or 1.
    for (int n = first; n < first + 128; ++n) {
        list.programItems.push_back(IString(n));
        IString line = IString::format("%d - ", n);
        if (list.listName != kNumericList) line += patchName(patches, list.listName, n - first + 1);
        list.patchLines.push_back(line);
    }
    return list;
}

std::vector<IString> portNames(const char* instanceNames, int count, const IProfile* settings) {
    std::vector<IString> names;
    for (int n = 0; instanceNames && n < std::min(count, kMaxPorts); ++n) {
        // Names lie in blocks of kNameLength characters, so the buffer must hold that many for
        // each one read. The unstripped block is the key in the profile; the stripped text is what
        // shows when no entry is found.
        const IString whole(instanceNames + n * kNameLength, kNameLength);
        IString name = IString::stripBlanks(whole);
        try {
            if (settings && settings->containsKeyName(whole, kPortsApplication))
                name = settings->elementWithKey(whole, kPortsApplication);
        } catch (...) {
        }
        names.push_back(name);
    }
    return names;
}

int programFromText(const IString& text, int numbering) {
    if (isNone(text)) return -1;
    const long shown = IString::stripBlanks(text).asInt();
    // Counted from 1, "128" is stored as 127 and "0" becomes -1; counted from 0, "128" is out of
    // range.
    const long stored = shown - (numbering == 1 ? 1 : 0);
    return stored >= 0 && stored <= 127 ? int(stored) : -1;
}

IString programText(int program, int numbering) {
    return program < 0 ? IString(kTrackGridNone) : IString(program + (numbering == 1 ? 1 : 0));
}

unsigned long programItemIndex(int program) {
    return program < 0 || program > 127 ? 0 : static_cast<unsigned long>(program + 1);
}

unsigned long programIndexForLine(const IString& line, int numbering) {
    if (line == kNoneLine) return 0;
    const std::size_t dash = line.indexOf(" - ");
    // IString positions start at 1 and 0 means not found, so this also turns away a line with
    // nothing before the dash. "5 - Name" has it at 2; the text "5", counted from 1, is program 4
    // and item 5.
    if (dash <= 1) return 0;
    return programItemIndex(programFromText(line.subString(1, dash - 1), numbering));
}

unsigned long bankItemIndex(int bank) {
    return bank < 0 || bank > 127 ? 0 : static_cast<unsigned long>(bank + 1);
}

int bankFromText(const IString& text) {
    if (isNone(text)) return -1;
    const long bank = IString::stripBlanks(text).asInt();
    return bank >= 0 && bank <= 127 ? int(bank) : -1;
}

TrackEditValuesStruct valuesFromRow(const TrackRowTextsStruct& row, int numbering) {
    TrackEditValuesStruct v;
    v.name = row[kTrackGridNameColumn];
    const IString channel = IString::stripBlanks(row[kTrackGridChannelColumn]);
    v.channel = channel.isEmpty() ? kLowestChannel
                                  : clamped(channel.asInt(), kLowestChannel, kHighestChannel);
    v.program = programFromText(row[kTrackGridProgramColumn], numbering);
    v.bank = bankFromText(row[kTrackGridBankColumn]);
    v.transpose = clamped(IString::stripBlanks(row[kTrackGridTransposeColumn]).asInt(),
                          kLowestTranspose, kHighestTranspose);
    // indexOf gives 0 when there is no X; a mark anywhere in the cell mutes.
    v.mute = row[kTrackGridMuteColumn].indexOf('X') != 0;
    v.loopCount =
        clamped(IString::stripBlanks(row[kTrackGridLoopColumn]).asInt(), kLowestLoop, kHighestLoop);
    const IString port = IString::stripBlanks(row[kTrackGridPortColumn]);
    const long number = port.asInt();
    // The cell counts ports from 1: "3" becomes 2, and a dash, a blank or a number past portCount
    // becomes -1.
    v.port =
        port.startsWith("-") || number < 1 || number > IMidiTrack::portCount ? -1 : int(number - 1);
    return v;
}

void applyValues(IMidiTrack& track, TrackRowSink& grid, int row, const TrackEditValuesStruct& saved,
                 const TrackEditValuesStruct& v, int numbering) {
    track.toAbsoluteTimes();
    grid.setCellText(row, kTrackGridNameColumn, v.name);
    if (track.hasName() || !v.name.isEmpty()) track.setName(v.name);
    // Re-channelling an unchanged channel would still rewrite a track of mixed channels.
    if (v.channel != saved.channel || v.channel - 1 != track.channel())
        track.setChannel(v.channel - 1);
    else
        grid.setCellText(row, kTrackGridChannelColumn, trackGridChannelText(v.channel - 1));
    grid.setCellText(row, kTrackGridProgramColumn, programText(v.program, numbering));
    // The cell is written either way, the track when the program differs from the saved one; the
    // bank goes the same way below.
    if (v.program != saved.program) track.setProgram(v.program);
    grid.setCellText(row, kTrackGridBankColumn,
                     v.bank < 0 ? IString(kTrackGridNone) : IString(v.bank));
    if (v.bank != saved.bank) track.setBank(v.bank);
    grid.setCellText(row, kTrackGridMuteColumn, v.mute ? kMuteMark : kMuteBlank);
    track.setMute(v.mute);
    grid.setCellText(row, kTrackGridLoopColumn, IString(v.loopCount));
    track.setLoopCount(v.loopCount);
    grid.setCellText(row, kTrackGridPortColumn, portText(v.port));
    track.setPort(v.port);
    // A one-time shift: the row shows what was applied, not a lasting setting.
    if (v.transpose != 0) track.transpose(v.transpose);
    grid.setCellText(row, kTrackGridTransposeColumn, IString(v.transpose));
    // Ends the stretch of absolute times begun at the top; length and playback list are rebuilt
    // after the last change.
    track.toDeltaTimes();
    track.computeLength();
    track.buildPlaybackList();
}

void revertValues(IMidiTrack& track, TrackRowSink& grid, int row,
                  const TrackEditValuesStruct& saved, int numbering, TrackMidiPorts* ports) {
    grid.setCellText(row, kTrackGridNameColumn, saved.name);
    grid.setCellText(row, kTrackGridChannelColumn, trackGridChannelText(saved.channel - 1));
    track.assignChannel(saved.channel - 1);
    grid.setCellText(row, kTrackGridProgramColumn, programText(saved.program, numbering));
    grid.setCellText(row, kTrackGridBankColumn,
                     saved.bank < 0 ? IString(kTrackGridNone) : IString(saved.bank));
    grid.setCellText(row, kTrackGridTransposeColumn, IString(saved.transpose));
    grid.setCellText(row, kTrackGridLoopColumn, IString(saved.loopCount));
    track.setLoopCount(saved.loopCount);
    grid.setCellText(row, kTrackGridPortColumn, portText(saved.port));
    track.setPort(saved.port);
    // Bank goes first: in MIDI a bank select takes effect at the next program change.
    if (saved.bank >= 0) sendNow(ports, saved.port, bankMessage(saved.channel, saved.bank));
    if (saved.program >= 0)
        sendNow(ports, saved.port, programMessage(saved.channel, saved.program));
}

MidiMessageStruct bankMessage(int channel, int bank) {
    MidiMessageStruct m;
    // Channels come in as 1 to 16 and go out as 0 to 15: channel 10 puts 9 in the low four bits.
    m.status = static_cast<std::uint8_t>(kControlChange + ((channel - 1) & 0x0F));
    m.data1 = kBankSelectController;
    m.data2 = static_cast<std::uint8_t>(bank & 0x7F);
    return m;
}

MidiMessageStruct programMessage(int channel, int program) {
    MidiMessageStruct m;
    m.status = static_cast<std::uint8_t>(kProgramChange + ((channel - 1) & 0x0F));
    m.data1 = static_cast<std::uint8_t>(program & 0x7F);
    return m;
}

bool sendNow(TrackMidiPorts* ports, int port, MidiMessageStruct message) {
    if (!ports) return false;
    // A negative port means the default output. The message came by value, so filling it in leaves
    // the caller's copy alone; an instance of 0 means there is nowhere to send.
    message.instance = port < 0 ? ports->outputInstance() : ports->applicationInstanceAt(port);
    if (message.instance == 0) return false;
    message.time = 0;
    message.track = 0;
    return rtmidiSendBlock(&message, 1) == 0;
}

}  // namespace trackedit
