#pragma once
// The engine's fixed numbers: notification ids, queue and batch limits, defaults.

#include <cstdint>

// Command ids the engine posts to the transport's window.
inline constexpr int kNotifySixteenth = 0x10C8;
inline constexpr int kNotifyEndOfData = 0x10CE;
inline constexpr int kNotifyTempo = 0x10CF;
inline constexpr int kNotifyMeter = 0x10D1;
inline constexpr int kNotifyKey = 0x10D2;
inline constexpr int kNotifyLoopDrained = 0x10D4;

// The queue is refilled up to kQueueFill messages once kQueueLow or fewer remain.
inline constexpr int kQueueFill = 512;
inline constexpr int kQueueLow = 128;
// One send to the subsystem carries at most this many messages.
inline constexpr int kSendBatch = 127;
// Input and output blocks hold this many messages.
inline constexpr int kMessageBlock = 128;

// Status values the playback lists carry besides channel messages.
inline constexpr std::uint8_t kQueueTempo = 0x51;
inline constexpr std::uint8_t kQueueTimeSignature = 0x58;
inline constexpr std::uint8_t kQueueKeySignature = 0x59;
inline constexpr std::uint8_t kQueueAudioCommand = 0x7F;

// Timing defaults.
inline constexpr int kDefaultTempo = 500000;  // microseconds per quarter note
inline constexpr int kDefaultIntervalMs = 5;
inline constexpr int kLongestClickMs = 900;
// The play step hands over what falls due within its interval, the output's own lead and
// this margin for a late wake-up of the timer thread.
inline constexpr int kLookAheadMarginMs = 5;

// MIDI echo.
inline constexpr int kEchoSlotCount = 32;
inline constexpr int kDefaultEchoDelayMs = 300;
inline constexpr int kDefaultEchoHighNoteDecay = 50;
inline constexpr int kDefaultEchoDecay = 20;
inline constexpr int kEchoHighNote = 72;
inline constexpr int kEchoTrackFlags = 128;

// The record start while no take runs.
inline constexpr std::uint32_t kNoRecordStart = 0xFFFFFFFFu;

// A channel message: status 0x80-0xEF; only these go to MIDI from the queue.
inline bool isChannelMessage(std::uint8_t status) {
    return status >= 0x80 && status <= 0xEF;
}
inline bool isNoteOn(std::uint8_t status, std::uint8_t velocity) {
    return (status & 0xF0) == 0x90 && velocity > 0;
}
inline bool isNoteOff(std::uint8_t status, std::uint8_t velocity) {
    return (status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && velocity == 0);
}
