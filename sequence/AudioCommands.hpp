#pragma once
// The events the audio track window places in the audio track: audio commands
// (FF 7F 05 "QRZ" letter slot, and a volume byte once set) at their absolute times, and a
// wave-name event ("QRZN", slot, file name) at time 0 for every loaded wave.

#include <cstdint>

#include "platform/base/IString.hpp"
#include "sequence/CEvent.hpp"

class IAudioTrack;
class WaveSlotTable;
struct WaveStruct;

// The kind argument of addAudioEvent; 5 has no letter.
enum AudioCommandKind : int {
    audioCommandPlay = 0,
    audioCommandStop = 1,
    audioCommandVolume = 2,
    audioCommandLoop = 3,
    audioCommandReverse = 4,
    audioCommandF = 6,
};

inline constexpr char kAudioLetterPlay = 'P';
inline constexpr char kAudioLetterStop = 'S';
inline constexpr char kAudioLetterVolume = 'V';
inline constexpr char kAudioLetterLoop = 'L';
inline constexpr char kAudioLetterReverse = 'R';
inline constexpr char kAudioLetterF = 'F';
// The value a volume command without its byte plays with.
inline constexpr int kAudioDefaultValue = 0x40;
inline constexpr int kAudioVolumeMax = 64;
// Data bytes of a command: "QRZ", letter, slot; a volume command with its value has one more.
inline constexpr int kAudioCommandDataLength = 5;

struct AudioCommandStruct {
    char letter = 0;
    int slot = 0;
    bool hasValue = false;
    int value = 0;
};

// The letter of a kind, 0 for one without.
char audioCommandLetter(int kind);
// P, S, V, L, R or F.
bool isAudioCommandLetter(char letter);
// True for a meta 0x7F event whose data begins with "QRZ" followed by a letter and a slot.
bool parseAudioCommand(const CEvent& event, AudioCommandStruct& command);

CEvent makeAudioCommandEvent(int kind, unsigned char slot, int time);
CEvent makeWaveNameEvent(const IString& path, unsigned char slot);

// Loads the file into the first free slot: the new wave, or none (no free slot, or the
// loader failed) with the table unchanged.
WaveStruct* addWaveToSlot(WaveSlotTable& slots, const char* file);
// The new event's 1-based position; -1 when the track is not in absolute-time form or
// the kind has no letter.
int addAudioEvent(IAudioTrack& track, int kind, unsigned char slot, int time);
// The wave-name event goes in front of every event at time 0; -1 as addAudioEvent.
int addWaveNameEvent(IAudioTrack& track, const IString& path, int slot);
// Gives the volume event at position its value byte; 0, or -1 for a position that holds
// no event.
int setVolumeEventValue(IAudioTrack& track, int position, int volume);
