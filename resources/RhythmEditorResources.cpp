#include "platform/ui/IResourceLibrary.hpp"
#include "resources/CommentsIds.hpp"
#include "resources/MainWindowIds.hpp"
#include "resources/ProgramResources.hpp"

namespace {

// Ids of the rhythm editor (its own folder names them too; resources stand apart).
enum : unsigned long {
    newButton = 16102,
    openButton = 16103,
    closeButton = 16104,
    clearButton = 16105,
    fillButton = 16106,
    playButton = 16108,
    stopButton = 16109,
    forwardButton = 16112,
    backwardButton = 16113,
    drumMapButton = 16114,
    cellMenu = 16115,
    flyOverOffset = 5000,
};

struct ButtonText {
    unsigned long id;
    const char* text;
};
constexpr ButtonText kButtonTexts[] = {{newButton, "New"},           {openButton, "Open"},
                                       {closeButton, "Close"},       {clearButton, "Clear"},
                                       {fillButton, "Fill"},         {playButton, "Play"},
                                       {stopButton, "Stop"},         {forwardButton, "Forward"},
                                       {backwardButton, "Backward"}, {drumMapButton, "Drum Map"}};

const std::map<char, std::uint32_t> kPalette = {{'k', 0x000000}, {'w', 0xFFFFFF}, {'r', 0xD02020},
                                                {'g', 0x109030}, {'b', 0x2050C0}, {'y', 0xE0C030},
                                                {'d', 0x505050}, {'l', 0xC0C0C0}, {'c', 0x00C8C8}};

// The buttons that do what the main tool bar's do look like them: file, play and the bar
// arrows; Clear is the Comments window's eraser. Those are registered before these.
void shareButtons(IResourceLibrary& library) {
    const std::pair<unsigned long, unsigned long> shared[] = {
        {newButton, kNewButton},         {openButton, kOpenButton},
        {closeButton, kCloseButton},     {clearButton, kCommentsClearButton},
        {playButton, kPlayButton},       {stopButton, kStopButton},
        {forwardButton, kForwardButton}, {backwardButton, kBackButton}};
    for (const auto& [own, other] : shared)
        if (const IBitmapResource* bitmap = library.bitmap(other)) library.addBitmap(own, *bitmap);
}

void drawButtons(IResourceLibrary& library) {
    // Fill: a step pattern poured into a track.
    library.addBitmap(
        fillButton,
        {16,
         {"................", ".cc..cc..cc..cc.", ".cc..cc..cc..cc.", "................",
          "......kkkk......", "......kggk......", "......kggk......", "....kkkggkkk....",
          ".....kggggk.....", "......kggk......", ".......kk.......", "................",
          "kkkkkkkkkkkkkkkk", "kwcwwwcwwwcwwwck", "kkkkkkkkkkkkkkkk", "................"},
         kPalette});
    // Drum Map: a drum with its sticks.
    library.addBitmap(
        drumMapButton,
        {16,
         {"..k..........k..", "...k........k...", "....k......k....", ".....k....k.....",
          "...kkkkkkkkkk...", "..kllllllllllk..", "..kkkkkkkkkkkk..", "..krwrwrwrwrwk..",
          "..kwrwrwrwrwrk..", "..krwrwrwrwrwk..", "..kwrwrwrwrwrk..", "..krwrwrwrwrwk..",
          "...kkkkkkkkkk...", "................", "................", "................"},
         kPalette});
}

}  // namespace

// Our own drawings of the rhythm editor's tool bar, its fly-over texts and its cell menu.
void registerRhythmEditorResources(IResourceLibrary& library) {
    shareButtons(library);
    drawButtons(library);
    for (const auto& [id, text] : kButtonTexts) library.addString(id + flyOverOffset, text);
    library.addMenu(cellMenu, {{16116, "~Add/Edit"}, {16117, "~Delete"}});
}
