/*
 * Puts the wave editor's bitmaps, button texts and menu into the library under fixed numeric ids.
 * A button's id is the base of three resources: the bitmap has the id itself, and its two strings
 * lie at fixed offsets above it. The menu is built as nested values by two small helpers and
 * handed over in one call. The three steps don't depend on each other, and unlike the rhythm
 * editor's part they look up no bitmap registered elsewhere.
 */
#include "platform/ui/IResourceLibrary.hpp"
#include "resources/ProgramResources.hpp"

namespace {

// Ids of the wave editor (its own folder names them too; resources stand apart).
enum : unsigned long {
    cutButton = 16304,
    copyButton = 16305,
    pasteButton = 16306,
    deleteButton = 16307,
    stopButton = 16308,
    playButton = 16309,
    rewindButton = 16326,
    editorMenu = 16327,
    // Added to a button id to get its short text's string id: Cut, 16304, has "Cut" at 21304.
    flyOverOffset = 5000,
    // Added to a button id to get its long text's string id, so Cut's is 26304. Button ids run
    // from 16304 to 16326, so the two string ranges can't meet.
    longTextOffset = 10000,
};

using Items = std::vector<IMenuItemResource>;

// Sets just the id and text; the other fields keep what the default construction gives them.
IMenuItemResource item(unsigned long id, const char* text) {
    IMenuItemResource i;
    i.id = id;
    i.text = text;
    return i;
}
// Builds on item() and marks the entry as having a submenu. The list is taken by value and moved
// in, so nested calls can pass temporaries, as Delay inside Effects does.
IMenuItemResource submenu(unsigned long id, const char* text, Items items) {
    IMenuItemResource i = item(id, text);
    i.hasSubmenu = true;
    i.submenu = std::move(items);
    return i;
}

// Separate from the main tool bar's palette; a letter used in the rows below needs an entry here.
const std::map<char, std::uint32_t> kPalette = {{'k', 0x000000}, {'w', 0xFFFFFF}, {'r', 0xD02020},
                                                {'g', 0x109030}, {'b', 0x2050C0}, {'y', 0xE0C030},
                                                {'d', 0x505050}, {'l', 0xC0C0C0}};

// These drawings leave at least the three bottom rows empty, so they sit higher in the 16 by 16
// area than most of the main tool bar's.
void registerButtons(IResourceLibrary& library) {
    library.addBitmap(
        cutButton,
        {16,
         {"................", "...k.......k....", "...k.......k....", "....k.....k.....",
          "....k.....k.....", ".....k...k......", "......k.k.......", ".......k........",
          "......k.k.......", "....rrr.rrr.....", "...r..r.r..r....", "...r..r.r..r....",
          "....rr...rr.....", "................", "................", "................"},
         kPalette});
    // Grey lines stand for text. The front sheet starts at row 4 and hides the rear one's lower
    // right corner.
    library.addBitmap(
        copyButton,
        {16,
         {"................", ".kkkkkkk........", ".kwwwwwk........", ".kwdddwk........",
          ".kwwwkkkkkkk....", ".kwddkwwwwwk....", ".kwwwkwdddwk....", ".kkkkkwwwwwk....",
          ".....kwdddwk....", ".....kwwwwwk....", ".....kwdddwk....", ".....kwwwwwk....",
          ".....kkkkkkk....", "................", "................", "................"},
         kPalette});
    library.addBitmap(
        pasteButton,
        {16,
         {"................", ".....kkkk.......", "..dddkllkddd....", "..dyykkkkyyd....",
          "..dyyyyyyyyd....", "..dyykkkkkkkk...", "..dyykwwwwwwk...", "..dyykwddddwk...",
          "..dyykwwwwwwk...", "..dyykwddddwk...", "..dyykwwwwwwk...", "..ddddkkkkkkk...",
          "................", "................", "................", "................"},
         kPalette});
    library.addBitmap(
        deleteButton,
        {16,
         {"................", "..rr.......rr...", "...rr.....rr....", "....rr...rr.....",
          ".....rr.rr......", "......rrr.......", "......rrr.......", ".....rr.rr......",
          "....rr...rr.....", "...rr.....rr....", "..rr.......rr...", "................",
          "................", "................", "................", "................"},
         kPalette});
    // A solid black square of 9 by 9, without the frame and grey field of the main tool bar's
    // Stop.
    library.addBitmap(
        stopButton,
        {16,
         {"................", "................", "...kkkkkkkkk....", "...kkkkkkkkk....",
          "...kkkkkkkkk....", "...kkkkkkkkk....", "...kkkkkkkkk....", "...kkkkkkkkk....",
          "...kkkkkkkkk....", "...kkkkkkkkk....", "...kkkkkkkkk....", "................",
          "................", "................", "................", "................"},
         kPalette});
    // Rows grow by two pixels from 1 to 11 and shrink again, so the tip is the single row 6.
    library.addBitmap(
        playButton,
        {16,
         {"................", "...g............", "...ggg..........", "...ggggg........",
          "...ggggggg......", "...ggggggggg....", "...ggggggggggg..", "...ggggggggg....",
          "...ggggggg......", "...ggggg........", "...ggg..........", "...g............",
          "................", "................", "................", "................"},
         kPalette});
    // Both arrows touch their full width at row 6, where the first one also meets the bar.
    library.addBitmap(
        rewindButton,
        {16,
         {"................", "..kk.....k....k.", "..kk....kk...kk.", "..kk...kkk..kkk.",
          "..kk..kkkk.kkkk.", "..kk.kkkkkkkkkk.", "..kkkkkkkkkkkkk.", "..kk.kkkkkkkkkk.",
          "..kk..kkkk.kkkk.", "..kk...kkk..kkk.", "..kk....kk...kk.", "..kk.....k....k.",
          "................", "................", "................", "................"},
         kPalette});
}

// Each button gets two strings from one table row, so a new button needs a single new row here
// besides its bitmap.
void registerTexts(IResourceLibrary& library) {
    const struct {
        unsigned long id;
        const char* shortText;
        const char* longText;
    } buttons[] = {{cutButton, "Cut", "Cut the selected part of the wave file"},
                   {copyButton, "Copy", "Copy the selected part of the wave file"},
                   {pasteButton, "Paste", "Paste from the buffer to the current position"},
                   {deleteButton, "Delete", "Delete the selected part of the wave file"},
                   {stopButton, "Stop", "Stop playing the wave file"},
                   {playButton, "Play", "Play the wave file"},
                   {rewindButton, "Rewind", "Rewind the wave file"}};
    for (const auto& button : buttons) {
        library.addString(button.id + flyOverOffset, button.shortText);
        library.addString(button.id + longTextOffset, button.longText);
    }
}

// Menu entries have ids of their own, apart from the buttons: Cut is 16304 on the tool bar and
// 16343 here. The ids don't follow the display order, as Volume's 16341 after Fade Out's 16334
// shows. The tilde stands before a letter that is unique within its level, hence "C~opy" beside
// "~Cut" and "Sa~w" beside "~Sine".
void registerMenu(IResourceLibrary& library) {
    library.addMenu(
        editorMenu,
        {submenu(16342, "~Edit",
                 {item(16343, "~Cut"), item(16344, "C~opy"), item(16345, "~Paste"),
                  item(16346, "~Delete")}),
         submenu(16348, "E~ffects",
                 {item(16328, "~Stretch"),
                  submenu(16329, "~Delay",
                          {item(16330, "~Echo"), item(16331, "~Pong"), item(16332, "~Robotz")}),
                  item(16333, "Fade ~In"), item(16334, "Fade ~Out"), item(16341, "~Volume")}),
         submenu(16336, "~Create Waves",
                 {item(16337, "~Sine"), item(16338, "S~quare"), item(16339, "Sa~w"),
                  item(16340, "~Triangle")}),
         item(16347, "E~xit")});
}

}  // namespace

// Our own drawings of the wave editor's tool bar, its menu and texts.
void registerWaveEditorResources(IResourceLibrary& library) {
    registerButtons(library);
    registerTexts(library);
    registerMenu(library);
}
