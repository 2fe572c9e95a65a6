#pragma once
// The four-character tags of the chunked files we read and write.

// RIFF wave files (little-endian lengths).
inline constexpr char kRiffTag[] = "RIFF";
inline constexpr char kWaveTag[] = "WAVE";
inline constexpr char kFormatChunkTag[] = "fmt ";
inline constexpr char kDataChunkTag[] = "data";

// MIDI and sequence files (big-endian lengths).
inline constexpr char kMidiHeaderChunkId[] = "MThd";
inline constexpr char kNativeHeaderChunkId[] = "KSeq";
inline constexpr char kTrackChunkId[] = "MTrk";
inline constexpr char kAudioChunkId[] = "KAud";
