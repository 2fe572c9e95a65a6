/*
 * Puts the audio track window's pictures, button texts and pop-up menus into the resource library,
 * where they are found by number. The pictures are written as text: 16 strings of 16 characters,
 * with each letter standing for a colour in one shared palette. A button's number is the key of
 * its bitmap and, with an offset added, of its texts. The three register functions do not depend
 * on each other's results.
 */
#include "platform/ui/IResourceLibrary.hpp"
#include "resources/ProgramResources.hpp"

namespace {

// Ids of the audio track window (its own folder names them too; resources stand apart).
enum : unsigned long {
    // The event icons have small numbers of their own, well away from the window's button and menu
    // ids.
    iconWave = 2,
    iconReverse = 3,
    iconLoop = 4,
    iconVolume = 5,
    addWaveButton = 18504,
    objectMenu = 18508,
    spaceMenu = 18519,
    beatsFormatButton = 18529,
    timeFormatButton = 18530,
    addBarButton = 18532,
    // Added to a button id to give its text ids: for 18532 the short text is 23532 and the long
    // one 28532. The two ranges stay apart as long as the button ids span less than 5000.
    flyOverOffset = 5000,
    longTextOffset = 10000,
};

// Colours are written red, green, blue: 'r' is 0xD02020, so red 208, green 32 and blue 32. The dot
// that fills the background has no entry here. The map is built during static initialisation, so
// the register functions must not be called from another file's static initialiser, which might
// run earlier.
const std::map<char, std::uint32_t> kPalette = {{'k', 0x000000}, {'w', 0xFFFFFF}, {'r', 0xD02020},
                                                {'g', 0x109030}, {'b', 0x2050C0}, {'y', 0xE0C030},
                                                {'d', 0x505050}, {'l', 0xC0C0C0}};

// Each addBitmap call passes the id, the size 16, the rows from top to bottom and the palette.
// When editing a drawing, keep 16 rows of 16 characters and use only dots and letters the palette
// knows.
void registerIcons(IResourceLibrary& library) {
    library.addBitmap(
        iconWave, {16,
                   {"................", "................", "......b.........", "......b.....b...",
                    "..b...bb....b...", "..b..b.b...bb...", ".bb..b.b...b.b..", "b..b.b..b.b..b.b",
                    "....bb..b.b...b.", "....b...bb......", "....b....b......", ".........b......",
                    "................", "................", "................", "................"},
                   kPalette});
    // An arrow pointing left, against the direction of time.
    library.addBitmap(
        iconReverse,
        {16,
         {"................", "................", "......r.........", ".....rr.........",
          "....rrrrrrrrrr..", "...rrrrrrrrrrr..", "....rrrrrrrrrr..", ".....rr.........",
          "......r.........", "................", "................", "................",
          "................", "................", "................", "................"},
         kPalette});
    // An open ring whose right end closes in an arrow head.
    library.addBitmap(
        iconLoop, {16,
                   {"................", "................", "....gggggg......", "...g......g.....",
                    "..g........g....", "..g........g....", "..g......ggggg..", "..g.......ggg...",
                    "...g.......g....", "....gg..........", "................", "................",
                    "................", "................", "................", "................"},
                   kPalette});
    // A wedge that rises to the right from a black base line.
    library.addBitmap(
        iconVolume,
        {16,
         {"................", "................", ".............y..", "............yy..",
          "...........yyy..", "..........yyyy..", ".........yyyyy..", "........yyyyyy..",
          ".......yyyyyyy..", "......yyyyyyyy..", ".....yyyyyyyyy..", "....kkkkkkkkkk..",
          "................", "................", "................", "................"},
         kPalette});
}

// These bitmaps are stored under the button ids themselves, without an offset, so a changed id
// moves the picture and its texts together.
void registerButtons(IResourceLibrary& library) {
    library.addBitmap(
        addWaveButton,
        {16,
         {"................", ".........g......", ".........g......", ".......ggggg....",
          ".........g......", "..b......g......", "..b...b.........", ".bb..b.b....b...",
          "b..b.b.b...b.b..", "...bb...b.b...b.", "...b....bb......", "........b.......",
          "................", "................", "................", "................"},
         kPalette});
    // Two columns of dots beside an upright line, above a ruler with a tick at every fourth
    // column.
    library.addBitmap(
        beatsFormatButton,
        {16,
         {"................", "..k.............", "..k.............", "..k..kk...kk....",
          "..k..kk...kk....", "..k.............", "..k..kk...kk....", "..k..kk...kk....",
          "..k.............", "..k.............", "kkkkkkkkkkkkkkkk", "..k...k...k...k.",
          "..k...k...k...k.", "................", "................", "................"},
         kPalette});
    // A clock face with two hands.
    library.addBitmap(
        timeFormatButton,
        {16,
         {"................", ".....kkkkkk.....", "...kk..k...kk...", "..k....k.....k..",
          ".k.....k......k.", ".k.....k......k.", "k......k.......k", "k......kkkkk...k",
          "k..............k", ".k............k.", ".k............k.", "..k..........k..",
          "...kk......kk...", ".....kkkkkk.....", "................", "................"},
         kPalette});
    // A green plus sign above the same kind of ruler, with its ticks at columns 3, 7, 11 and 15
    // counted from 0.
    library.addBitmap(
        addBarButton,
        {16,
         {"................", "..........g.....", "..........g.....", "........ggggg...",
          "..........g.....", "..........g.....", "kkkkkkkkkkkkkkkk", "...k...k...k...k",
          "...k...k...k...k", "...k...k...k...k", "...k...k...k...k", "................",
          "................", "................", "................", "................"},
         kPalette});
}

// The sums are the string keys: "Add Wave" goes in under 18504 + 5000 = 23504. In the menu texts
// the tilde stands before the letter that selects the item from the keyboard.
void registerTexts(IResourceLibrary& library) {
    library.addString(addWaveButton + flyOverOffset, "Add Wave");
    library.addString(beatsFormatButton + flyOverOffset, "Beats Format");
    library.addString(beatsFormatButton + longTextOffset, "Display the bars in bars:beats format");
    library.addString(timeFormatButton + flyOverOffset, "Time Format");
    library.addString(timeFormatButton + longTextOffset,
                      "Display the bars in hours:minutes:seconds format");
    library.addString(addBarButton + flyOverOffset, "Add Bar");
    library.addString(addBarButton + longTextOffset, "Add Bar to the track");
    // Delete (18515) and the properties item (18513) have the same ids in both menus, so their
    // command looks the same from either. Loop and reverse have separate ids: 18511 and 18512
    // here, 18516 and 18517 in the other menu.
    library.addMenu(objectMenu, {{18515, "~Delete"},
                                 {18511, "~Loop"},
                                 {18512, "~Reverse"},
                                 {18513, "Event ~Properites"},
                                 {18514, "~Position"}});
    library.addMenu(spaceMenu, {{18515, "~Delete"},
                                {18516, "Loo~p Event"},
                                {18517, "Re~verse Event"},
                                {18518, "~Volume Event"},
                                {18513, "Event ~Properites"}});
}

}  // namespace

// Our own drawings of the audio track window's event icons and tool bar, its menus and texts.
void registerAudioTrackResources(IResourceLibrary& library) {
    registerIcons(library);
    registerButtons(library);
    registerTexts(library);
}
