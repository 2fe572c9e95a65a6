#pragma once
// Fixed tables and limits of the MIDI data the sequence holds.

#include <cstdint>

// Data bytes that follow a status byte, by its high nibble (0 for system and data bytes).
inline constexpr int kDataBytesByStatusNibble[16] = {0, 0, 0, 0, 0, 0, 0, 0,
                                                     2, 2, 2, 2, 1, 1, 2, 0};

inline int dataByteCount(std::uint8_t status) {
    return kDataBytesByStatusNibble[status >> 4];
}

// The key signature (sharps, negative for flats) of the major key on each semitone from C.
inline constexpr int kKeyCircle[12] = {0, -5, 2, -3, 4, -1, 6, 1, -4, 3, -2, 5};

// A variable-length quantity has at most four bytes of seven bits.
inline constexpr int kMaxEventTime = (1 << 28) - 1;

// Event kinds.
inline constexpr unsigned char kKindChannel = 0;
inline constexpr unsigned char kKindMeta = 1;
inline constexpr unsigned char kKindSysExF0 = 2;
inline constexpr unsigned char kKindSysExF7 = 3;
inline constexpr unsigned char kKindEmpty = 4;

// Meta types the sequence itself looks at.
inline constexpr unsigned char kMetaSequenceNumber = 0x00;
inline constexpr unsigned char kMetaText = 0x01;
inline constexpr unsigned char kMetaCopyright = 0x02;
inline constexpr unsigned char kMetaTrackName = 0x03;
inline constexpr unsigned char kMetaEndOfTrack = 0x2F;
inline constexpr unsigned char kMetaTempo = 0x51;
inline constexpr unsigned char kMetaTimeSignature = 0x58;
inline constexpr unsigned char kMetaKeySignature = 0x59;
inline constexpr unsigned char kMetaSequencerSpecific = 0x7F;

// Status nibbles.
inline constexpr std::uint8_t kNoteOff = 0x80;
inline constexpr std::uint8_t kNoteOn = 0x90;
inline constexpr std::uint8_t kControlChange = 0xB0;
inline constexpr std::uint8_t kProgramChange = 0xC0;
inline constexpr std::uint8_t kBankSelectController = 0;

// Meters the bar arithmetic accepts: numerators 1-255 (one file byte), denominators 1 to 64
// (exponents 0-6); anything else would give bars of no or absurd length.
inline constexpr int kMaxMeterNumerator = 255;
inline constexpr int kMaxDenominatorExponent = 6;

// The sequence's defaults.
inline constexpr int kDefaultDivision = 480;
inline constexpr int kDefaultMeterNumerator = 4;
inline constexpr int kDefaultMeterDenominator = 4;
