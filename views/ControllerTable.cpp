/*
 * Holds the fixed list of 51 MIDI controllers and hands it out by reference. Each row ties a
 * display name and a help text to a controller number and a mode, and the mode decides both how
 * the value field is set up and which messages go out. ControllersModel reads the rows by index:
 * choose takes the mode, helpText the text, and messages the number and the mode. Nothing changes
 * the table at run time, so it needs no set-up call.
 */
#include "views/ControllerTable.hpp"

namespace {

// The short names keep the rows readable. A coarse row sends one message, and choosing it puts the
// field back to 63 whatever was there before.
constexpr ControllerValueMode C = ControllerValueMode::coarse;
// A fine row's number must be one that coarseControllerOf can map to its partner, since messages
// sends both: 39 gives 7, and 98 gives 99.
constexpr ControllerValueMode F = ControllerValueMode::fine;
// The number still goes out as a Control Change, with 0 as its value whatever the field shows.
constexpr ControllerValueMode D = ControllerValueMode::disabled;

// This has to be a macro: the rows join it to their own text by placing string literals side by
// side, which works for literals but not for constants. Switch rows are coarse and so start at 63,
// the highest value that still means off; one step up is on.
#define SWITCH_RANGE "Value (0-63) is off (64-127) is on"
// Shared by the four slider rows, 16 to 19, so that their help stays the same.
#define SLIDER_HELP \
    "Whatever the musician sets this controller to affect is what this value will control"
// SWITCH_RANGE expands inside this text, so new wording there reaches the four buttons too. Hold
// Pedal and Local Keyboard spell the range out themselves and must be changed by hand.
#define BUTTON_HELP "Whatever the musician sets this button to affect. " SWITCH_RANGE

// The index here is the row number that choose receives, so moving a row changes what a list
// position selects. The rows and kControllerRows must change together: a row too many does not
// compile, but a row too few compiles and leaves a last entry with null texts and number 0. The
// numbers need not rise; 99 stands before 98 and 101 before 100, coarse part first.
const std::array<ControllerRowStruct, kControllerRows> kRows{{
    {"Bank Select", 0, C,
     "Bank Select is to switch between groups of 128 programs. Range: (0-127)"},
    {"Modulation Wheel (coarse)", 1, C,
     "Sets the depth of the vibrato or other modulation effect. Range: (0-127)"},
    {"Breath controller (coarse)", 2, C,
     "Set by a breath controller, often used for volume or modulation. Range: (0-127)"},
    {"Foot Pedal (coarse)", 4, C,
     "Set by a foot pedal, often used for volume or modulation. Range: (0-127)"},
    {"Portamento Time (coarse)", 5, C,
     "Sets how long the pitch takes to glide from one note to the next. Range: (0-127)"},
    {"Data Entry (coarse)", 6, C,
     "Sets the value of the Registered or Non-Registered parameter chosen last. "
     "Range: (0-127)"},
    {"Volume (coarse)", 7, C, "Sets the volume of the channel. Range: (0-127)"},
    {"Balance (coarse)", 8, C,
     "Sets the balance between the two halves of a stereo sound. Range: (0-127), 64 is "
     "centre"},
    {"Pan position (coarse)", 10, C,
     "Sets where the sound stands between left and right. Range: (0-127), 64 is centre"},
    {"Expression (coarse)", 11, C,
     "Sets a volume within the channel's volume, for swells. Range: (0-127)"},
    {"General Purpose Slider 1", 16, C, SLIDER_HELP},
    {"General Purpose Slider 2", 17, C, SLIDER_HELP},
    {"General Purpose Slider 3", 18, C, SLIDER_HELP},
    {"General Purpose Slider 4", 19, C, SLIDER_HELP},
    {"Modulation Wheel (fine)", 33, F,
     "Sets the modulation depth to the finest step, with its coarse part. Range: (0-16383)"},
    {"Breath controller (fine)", 34, C, "The fine part of the breath controller. Range: (0-127)"},
    {"Foot Pedal (fine)", 36, F,
     "Sets the foot pedal to the finest step, with its coarse part. Range: (0-16383)"},
    {"Portamento Time (fine)", 37, F,
     "Sets the glide time to the finest step, with its coarse part. Range: (0-16383)"},
    {"Data Entry (fine)", 38, F,
     "Sets the chosen parameter to the finest step, with its coarse part. Range: (0-16383)"},
    {"Volume (fine)", 39, F,
     "Sets the channel's volume to the finest step, with its coarse part. Range: (0-16383)"},
    {"Balance (fine)", 40, F,
     "Sets the balance to the finest step, with its coarse part. Range: (0-16383)"},
    {"Pan position (fine)", 42, F,
     "Sets the pan position to the finest step, with its coarse part. Range: (0-16383)"},
    {"Expression (fine)", 43, F,
     "Sets the expression to the finest step, with its coarse part. Range: (0-16383)"},
    {"Hold Pedal (on/off)", 64, C,
     "When on, this holds (ie, sustains) notes that are playing, even if the musician "
     "releases the notes. The Note-Off effect "
     "is postponed until this parameter is switched off  Value (0-63) is off (64-127) is on"},
    {"Portamento (on/off)", 65, C,
     "When on, the pitch glides from one note to the next. " SWITCH_RANGE},
    {"Sustenuto Pedal (on/off)", 66, C,
     "When on, holds only the notes that were playing when it was switched on. " SWITCH_RANGE},
    {"Soft Pedal (on/off)", 67, C, "When on, notes play softer. " SWITCH_RANGE},
    {"Hold 2 Pedal (on/off)", 69, C,
     "When on, notes fade out slowly instead of stopping when released. " SWITCH_RANGE},
    {"General Purpose Button 1 (on/off)", 80, C, BUTTON_HELP},
    {"General Purpose Button 2 (on/off)", 81, C, BUTTON_HELP},
    {"General Purpose Button 3 (on/off)", 82, C, BUTTON_HELP},
    {"General Purpose Button 4 (on/off)", 83, C, BUTTON_HELP},
    {"Effects Level", 91, C, "Sets the level of the effect, often reverb. Range: (0-127)"},
    {"Tremulo Level", 92, C, "Sets the depth of the tremolo effect. Range: (0-127)"},
    {"Chorus Level", 93, C, "Sets the depth of the chorus effect. Range: (0-127)"},
    {"Celeste Level", 94, C, "Sets the depth of the celeste (detune) effect. Range: (0-127)"},
    {"Phaser Level", 95, C, "Sets the depth of the phaser effect. Range: (0-127)"},
    {"Data Button increment", 96, D,
     "Causes a data button to increment its current value. Usually this data button is "
     "being used to set some "
     "Registered (RPN) or Non-Registered(NRPN) parameter. There is no value"},
    {"Data Button decrement", 97, D,
     "Causes a data button to decrement its current value. Usually this data button is "
     "being used to set some "
     "Registered (RPN) or Non-Registered(NRPN) parameter. There is no value"},
    {"Non-registered Parameter (coarse)", 99, C,
     "Chooses the coarse part of the Non-Registered parameter that Data Entry sets. "
     "Range: (0-127)"},
    {"Non-registered Parameter (fine)", 98, F,
     "Chooses the Non-Registered parameter that Data Entry sets, both parts. "
     "Range: (0-16383)"},
    {"Registered Parameter (coarse)", 101, C,
     "Chooses the coarse part of the Registered parameter that Data Entry sets. "
     "Range: (0-127)"},
    {"Registered Parameter (fine)", 100, F,
     "Chooses the Registered parameter that Data Entry sets, both parts. Range: (0-16383)"},
    {"All Sound Off", 120, D,
     "Mutes all sounding notes that were turned on by received Note On messages."},
    {"All Controllers Off", 121, D, "Resets all controllers to its default states"},
    {"Local Keyboard (on/off)", 122, C,
     "Turns the devices' keyboard on or off locally. Value (0-63) is off (64-127) is on"},
    {"All Notes Off", 123, D,
     "Turns off all notes that were turned on by Note On messages which haven't been turned "
     "off yet"},
    {"Omni Mode Off", 124, D, "Turns Omni Off"},
    {"Omni Mode On", 125, D, "Turns Omni On"},
    {"Mono Operation", 126, C,
     "Makes the device play one note at a time on as many channels as the value says; 0 "
     "means all it can. Range: (0-127)"},
    {"Poly Operation", 127, D, "Makes the device play several notes at once. There is no value"},
}};

}  // namespace

// The reference stays valid for the whole run, so callers may keep pointers to the names and help
// texts.
const std::array<ControllerRowStruct, kControllerRows>& controllerRows() {
    // The array's operator[] checks no range, so an index must be 0-50 before it is used;
    // ControllersModel::choose turns others away.
    return kRows;
}
