/*
 * Builds, reads and edits the sequencer-specific meta events that carry audio commands and wave
 * names, and loads wave files into slots. The makers share one helper that writes the meta type
 * and length, then append tag and data; the parser walks the same layout back. Byte positions
 * count from 1: type at 1, length at 2 and, while the length fits one byte, data from 3. Adding a
 * wave to a slot and naming it in the track are separate calls.
 */
#include "sequence/AudioCommands.hpp"

#include <cstring>
#include <memory>

#include "engine/wave/WaveFileLoader.hpp"
#include "engine/wave/WaveStruct.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/ProgramMetaEvents.hpp"
#include "sequence/VarLen.hpp"
#include "sequence/WaveSlotTable.hpp"

namespace {

// The length is written before the data and not corrected later, so callers must append exactly
// dataLength bytes.
CEvent metaEvent(std::uint32_t dataLength) {
    CEvent event;
    event.setKind(kKindMeta);
    event.bytes().addAsLast(kMetaSequencerSpecific);
    appendVarLen(event.bytes(), dataLength);
    return event;
}

void appendText(CEvent& event, const char* text, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i)
        event.bytes().addAsLast(static_cast<unsigned char>(text[i]));
}

}  // namespace

char audioCommandLetter(int kind) {
    switch (kind) {
        case audioCommandPlay:
            return kAudioLetterPlay;
        case audioCommandStop:
            return kAudioLetterStop;
        case audioCommandVolume:
            return kAudioLetterVolume;
        case audioCommandLoop:
            return kAudioLetterLoop;
        case audioCommandReverse:
            return kAudioLetterReverse;
        case audioCommandF:
            return kAudioLetterF;
        default:
            return 0;
    }
}

bool isAudioCommandLetter(char letter) {
    // The zero test is needed because strchr also finds the string's terminating zero.
    return letter != 0 && std::strchr("PSVLRF", letter) != nullptr;
}

// The letter isn't checked here: a wave-name event starts with the same three characters and
// parses with letter 'N'. Callers have to test the letter themselves.
bool parseAudioCommand(const CEvent& event, AudioCommandStruct& command) {
    if (event.kind() != kKindMeta || event.byteAt(1) != kMetaSequencerSpecific) return false;
    const std::size_t data = event.metaDataPosition();
    // A command without a value has data at 3 and its slot at 7, so 7 bytes are the minimum; a
    // volume byte would be at 8.
    if (data == 0 || event.numberOfBytes() < data + 4) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (event.byteAt(data + i) != static_cast<unsigned char>(kAudioCommandTag[i])) return false;
    command.letter = static_cast<char>(event.byteAt(data + 3));
    command.slot = event.byteAt(data + 4);
    command.hasValue = event.numberOfBytes() >= data + 5;
    command.value = command.hasValue ? event.byteAt(data + 5) : 0;
    return true;
}

CEvent makeAudioCommandEvent(int kind, unsigned char slot, int time) {
    CEvent event = metaEvent(kAudioCommandDataLength);
    appendText(event, kAudioCommandTag, 3);
    event.bytes().addAsLast(static_cast<unsigned char>(audioCommandLetter(kind)));
    event.bytes().addAsLast(slot);
    event.setTime(time);
    return event;
}

CEvent makeWaveNameEvent(const IString& path, unsigned char slot) {
    CEvent event = metaEvent(static_cast<std::uint32_t>(path.length() + kWaveCarrierHeadLength));
    appendText(event, kWaveCarrierTag, 4);
    event.bytes().addAsLast(slot);
    appendText(event, path.c_str(), path.length());
    return event;
}

WaveStruct* addWaveToSlot(WaveSlotTable& slots, const char* file) {
    const int slot = slots.firstFree();
    if (slot < 0) return nullptr;
    // Owned locally until it is placed, so a failed load frees the wave and leaves the slot free.
    auto wave = std::make_unique<WaveStruct>(WaveStruct::Empty{});
    if (loadWaveFile(wave.get(), file) != waveLoadSuccess || !wave->left ||
        wave->left->result() != 0 || !wave->left->sample())
        return nullptr;
    WaveStruct* placed = slots.allocate(slot, std::move(wave));
    slots.setUseCount(slot, slots.useCount(slot) + 1);
    return placed;
}

int addAudioEvent(IAudioTrack& track, int kind, unsigned char slot, int time) {
    // Kinds without a letter, such as 5, stop here; otherwise a zero would be written as the
    // letter.
    if (audioCommandLetter(kind) == 0) return -1;
    CEvent event = makeAudioCommandEvent(kind, slot, time);
    return track.insertEventAt(event, time);
}

int addWaveNameEvent(IAudioTrack& track, const IString& path, int slot) {
    // Checked while still an int, before the cast to one byte could turn a bad number into a valid
    // one.
    if (!WaveSlotTable::isValidSlot(slot)) return -1;
    CEvent event = makeWaveNameEvent(path, static_cast<unsigned char>(slot));
    return track.insertEventAt(event, 0);
}

int setVolumeEventValue(IAudioTrack& track, int position, int volume) {
    if (position < 1 || static_cast<std::size_t>(position) > track.numberOfEvents() ||
        !track.isAbsolute())
        return -1;
    CEvent event = track.events().elementAtPosition(static_cast<std::size_t>(position));
    AudioCommandStruct command;
    if (!parseAudioCommand(event, command) || command.letter != kAudioLetterVolume) return 0;
    // The event was copied above, so it can be changed outside the track and inserted again at its
    // own time.
    track.removeEvent(static_cast<unsigned>(position), 0);
    // Cuts anything after the slot, so setting the volume twice replaces the old value instead of
    // adding a second byte.
    const std::size_t data = event.metaDataPosition();
    while (event.numberOfBytes() > data + 4) event.bytes().removeAtPosition(event.numberOfBytes());
    event.bytes().addAsLast(static_cast<unsigned char>(volume < 0                 ? 0
                                                       : volume > kAudioVolumeMax ? kAudioVolumeMax
                                                                                  : volume));
    // The length grows from 5 to 6 to cover the value; it is still below 128, so one byte holds
    // it.
    event.bytes().replaceAtPosition(2, kAudioCommandDataLength + 1);
    track.insertEventAt(event, event.time());
    return 0;
}
