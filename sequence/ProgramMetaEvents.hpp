#pragma once
// The program's own meta events (type 0x7F). A setting event is FF 7F 07, a four-letter
// word and three ASCII digits ("VOLM080"); the word's first letter names the setting.
// A description of the System Exclusive message after it begins with "SYSX"; a wave
// carrier with "QRZN" and its slot; an audio command with "QRZ" and a letter.

#include "platform/base/IString.hpp"
#include "sequence/CEvent.hpp"

// The port meta event, FF 20 01 and the 0-based port.
inline constexpr unsigned char kMetaPort = 0x20;

inline constexpr char kVolumeWord[] = "VOLM";
inline constexpr char kLoopWord[] = "LOOP";
inline constexpr char kSysExDescriptionTag[] = "SYSX";
inline constexpr char kWaveCarrierTag[] = "QRZN";
inline constexpr char kAudioCommandTag[] = "QRZ";

// Three digits hold a setting; values outside are written clamped.
inline constexpr int kSettingValueMax = 999;
// Data bytes of a setting event: the word and the digits.
inline constexpr int kSettingDataLength = 7;
// Data bytes of a wave carrier kept in memory: the tag and the slot.
inline constexpr int kWaveCarrierHeadLength = 5;

// Setting letters.
inline constexpr char kSettingBank = 'B';
inline constexpr char kSettingChannel = 'C';
inline constexpr char kSettingLoop = 'L';
inline constexpr char kSettingProgram = 'P';
inline constexpr char kSettingVolume = 'V';

struct SettingEventStruct {
    char letter = 0;  // the word's first letter
    IString digits;   // the three digits as they stood
    int value = 0;    // their number, 0-999
};

// FF 7F 07 word digits at time 0; value clamped to 0-999.
CEvent makeSettingEvent(const char* word, int value);
// True for an event of the form a setting event has: meta 0x7F, exactly seven data bytes,
// four upper-case letters and three digits. Other programs' 0x7F events never match.
bool parseSettingEvent(const CEvent& event, SettingEventStruct& setting);
// Meta 0x7F whose data begins with tag.
bool hasProgramTag(const CEvent& event, const char* tag);
// The slot of a wave carrier (data "QRZN" and at least the slot byte), -1 for any other event.
int waveCarrierSlot(const CEvent& event);
// "005" as the grid shows it: leading zeros become blanks, the last digit stays ("  5").
IString settingDigitsForGrid(const IString& digits);
