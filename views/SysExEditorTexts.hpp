/*
 * Holds the wording, limits and manufacturer rows for editing a SysEx event. validateSysExText
 * reports a failed check by pointing at one of the messages, and withCompanyId cuts an identifier
 * out of a row at a fixed column, so the row layout and that column must change together.
 */
#pragma once
// The SysEx event editor's texts and its list of manufacturers.

#include <array>

inline constexpr char kSysExEditorTitle[] = "SysEx Event";
// These arrays have static storage, so the pointer in SysExValidation::problem stays valid after
// the check returns.
inline constexpr char kMustStartWithF0[] = "Sys-ex messages must start with F0";
inline constexpr char kMustEndWithF7[] = "Sys-ex messages must end with F7";
inline constexpr char kTwoCharsOnly[] = "Sys-Ex bytes can only be 2 chars in length";
inline constexpr char kOneMessageOnly[] = "There can be only one Sys-ex message per event";
inline constexpr char kMustBeHex[] = "Sys-Ex bytes must be hexadecimal";
inline constexpr char kDataBytesRange[] = "Sys-Ex data bytes must be 00 to 7F";

inline constexpr int kSysExDescriptionLimit = 60;
// Sizes the table and bounds the row that withCompanyId accepts.
inline constexpr int kCompanyRows = 40;
// The identifier's two digits stand at characters 23 and 24 of a row.
inline constexpr int kCompanyIdColumn = 22;

// Names are padded to 20 characters, so 0x starts at index 20 and the digits at 22. A row number
// is not an identifier: row 14 holds 0x10. Fewer rows than kCompanyRows would still compile and
// leave null pointers at the end.
inline constexpr std::array<const char*, kCompanyRows> kCompanyRowsText{
    "Sequential_Circuits 0x01", "Big_Briar           0x02", "Octave_Plateau      0x03",
    "Moog                0x04", "Passport_Designs    0x05", "Lexicon             0x06",
    "Kurzweil            0x07", "Fender              0x08", "Gulbransen          0x09",
    "Delta_Labs          0x0A", "Sound_Comp          0x0B", "General_Electro     0x0C",
    "Techmar             0x0D", "Matthews_Research   0x0E", "Oberheim            0x10",
    "PAIA                0x11", "Simmons             0x12", "Gentle_Electric     0x13",
    "Fairlight           0x14", "Peavey              0x1B", "JL_Cooper           0x15",
    "Lowery              0x16", "Lin                 0x17", "Emu                 0x18",
    "Bon_Tempi           0x20", "SIEL                0x21", "SyntheAxe           0x23",
    "Hohner              0x24", "Crumar              0x25", "Solton              0x26",
    "Jellinghaus_Ms      0x27", "CTS                 0x28", "PPG                 0x29",
    "Elka                0x2F", "Kawai               0x40", "Roland              0x41",
    "Korg                0x42", "Yamaha              0x43", "Casio               0x44",
    "Akai                0x45",
};
