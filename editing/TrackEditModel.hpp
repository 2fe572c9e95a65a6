#pragma once
// The logic of the Track Edit window: the patch list it offers, the values it reads from
// a grid row, what Apply and Cancel change in the row and the track, and the bank and
// program messages it sends at once. Plain C++; GUI thread.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/base/IString.hpp"
#include "sequence/MidiMessageStruct.hpp"

class IMidiTrack;
class IProfile;
class TrackMidiPorts;
class TrackRowSink;

// Texts of one grid row by column (index 1-12; 0 unused).
using TrackRowTextsStruct = std::array<IString, 13>;

// A track's settings as the window edits them.
struct TrackEditValuesStruct {
    IString name;
    int channel = 1;   // 1-16, as shown
    int program = -1;  // stored 0-127; -1 none
    int bank = -1;     // 0-127; -1 none
    int transpose = 0;
    bool mute = false;
    int loopCount = 0;
    int port = -1;  // 0-based; -1 the default output
    bool operator==(const TrackEditValuesStruct&) const = default;
};

// The items of the program spin ("-" first) and the lines of the patch box ("(none)" first).
struct TrackEditPatchListStruct {
    IString listName;  // the list in use after the fall-backs
    std::vector<IString> programItems;
    std::vector<IString> patchLines;
};

namespace trackedit {

inline constexpr int kLowestChannel = 1, kHighestChannel = 16;
inline constexpr int kLowestTranspose = -12, kHighestTranspose = 12;
inline constexpr int kLowestLoop = 0, kHighestLoop = 999;
inline constexpr int kNameLimit = 50;
inline constexpr int kPatchEntryLimit = 60;
inline constexpr int kMaxPorts = 8;
inline constexpr char kNoneLine[] = "(none)";
inline constexpr char kNumericList[] = "Numeric";
inline constexpr char kGeneralMidiList[] = "General MIDI";
inline constexpr char kPortsApplication[] = "Ports";
inline constexpr char kMuteMark[] = "  X  ";
inline constexpr char kMuteBlank[] = "     ";

// Never throws: a list PATCHES.INI lacks falls back to "General MIDI", that one to
// "Numeric"; a missing key gives an empty name. patches may be null (no profile).
TrackEditPatchListStruct buildPatchList(int numbering, const IString& listName,
                                        const IProfile* patches);

// Port names 1-8 from the wrapper's instance names (32 characters each, blank-padded): a
// key of "Ports" equal to the whole 32-character name gives the user's name for it.
std::vector<IString> portNames(const char* instanceNames, int count, const IProfile* settings);

// The row's values, clamped to what the spins can hold; the program shown is turned into
// the stored one under the numbering.
TrackEditValuesStruct valuesFromRow(const TrackRowTextsStruct& row, int numbering);

// Program spin item index of a stored program (0 is "-"), and back from the shown text.
unsigned long programItemIndex(int program);
int programFromText(const IString& text, int numbering);
IString programText(int program, int numbering);
// The program spin index a patch line selects ("(none)" gives "-").
unsigned long programIndexForLine(const IString& line, int numbering);
unsigned long bankItemIndex(int bank);
int bankFromText(const IString& text);

// Apply: the row and the track take the values; program and bank are replaced only when
// they differ from the saved ones. The track's playback list is rebuilt.
void applyValues(IMidiTrack& track, TrackRowSink& grid, int row, const TrackEditValuesStruct& saved,
                 const TrackEditValuesStruct& values, int numbering);
// Cancel: the row and the track take the saved values back (channel number, loop count and
// port; no event moves) and the saved bank and program are sent again.
void revertValues(IMidiTrack& track, TrackRowSink& grid, int row,
                  const TrackEditValuesStruct& saved, int numbering, TrackMidiPorts* ports);

MidiMessageStruct bankMessage(int channel, int bank);
MidiMessageStruct programMessage(int channel, int program);
// Sends at once to the port's instance (the default output for -1); nothing when that
// instance does not exist (MIDI off). True when sent.
bool sendNow(TrackMidiPorts* ports, int port, MidiMessageStruct message);

}  // namespace trackedit
