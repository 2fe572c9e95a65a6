/*
 * Adds a bitmap to the library for each main tool bar button, then for the Comments window's four.
 * A drawing is sixteen strings of sixteen characters, and the palette turns a letter into a
 * colour; the dot has no palette entry. Cut, copy and paste are drawn once and looked up again for
 * the Comments window, so their calls must run before that loop. The rhythm editor later looks up
 * eight of these bitmaps by id, among them the eraser, so redrawing one of those changes both tool
 * bars.
 */
#include "resources/ProgramResources.hpp"

#include "platform/ui/IResourceLibrary.hpp"
#include "resources/CommentsIds.hpp"
#include "resources/MainWindowIds.hpp"

// Our own drawings of the main tool bar's buttons, 16 x 16.
void registerToolBarBitmaps(IResourceLibrary& library) {
    // The drawings in this function share this map, so a new letter in a row needs an entry here
    // first. The wave and rhythm editors keep palettes of their own with other shades: red is
    // 0xE01010 here and 0xD02020 there.
    const std::map<char, std::uint32_t> palette = {
        {'k', 0x000000}, {'w', 0xFFFFFF}, {'r', 0xE01010}, {'g', 0x10A020},
        {'b', 0x1040C0}, {'y', 0xF0D040}, {'d', 0x505050}, {'l', 0xC0C0C0}};
    // The page spans columns 3 to 13, counted from 0, and its top right corner is cut in steps
    // over the first four rows to look folded. The rhythm editor's New button reuses it.
    library.addBitmap(
        kNewButton,
        {16,
         {"...kkkkkkkk.....", "...kwwwwwwkk....", "...kwwwwwwkwk...", "...kwwwwwwkkkk..",
          "...kwwwwwwwwwk..", "...kwwwwwwwwwk..", "...kwwwwwwwwwk..", "...kwwwwwwwwwk..",
          "...kwwwwwwwwwk..", "...kwwwwwwwwwk..", "...kwwwwwwwwwk..", "...kwwwwwwwwwk..",
          "...kwwwwwwwwwk..", "...kwwwwwwwwwk..", "...kkkkkkkkkkk..", "................"},
         palette});
    // The folder's front flap starts at row 6 and leans right, so its rows begin further left as
    // they go down. The rhythm editor's Open button reuses it.
    library.addBitmap(
        kOpenButton,
        {16,
         {"................", "................", ".kkkkk..........", "kyyyyyk.........",
          "kyyyyyykkkkkkk..", "kyyyyyyyyyyyyk..", "kyykkkkkkkkkkkkk", "kyykyyyyyyyyyyyk",
          "kykyyyyyyyyyyyk.", "kykyyyyyyyyyyyk.", "kkyyyyyyyyyyyk..", "kkyyyyyyyyyyyk..",
          "kkkkkkkkkkkkkk..", "................", "................", "................"},
         palette});
    // A page of the same width as New's, with a red cross in rows 3 to 7 to tell the two apart.
    // The rhythm editor's Close button reuses it.
    library.addBitmap(
        kCloseButton,
        {16,
         {"...kkkkkkkkk....", "...kwwwwwwwkk...", "...kwwwwwwwkwk..", "...kwrrwwrrwkk..",
          "...kwwrrrrwwwk..", "...kwwwrrwwwwk..", "...kwwrrrrwwwk..", "...kwrrwwrrwwk..",
          "...kwwwwwwwwwk..", "...kwwwwwwwwwk..", "...kwwwwwwwwwk..", "...kwwwwwwwwwk..",
          "...kwwwwwwwwwk..", "...kwwwwwwwwwk..", "...kkkkkkkkkkk..", "................"},
         palette});
    // The disc is plain red without the black outline the other transport buttons have, 12 by 12
    // and centred with two empty pixels on each side.
    library.addBitmap(
        kRecordButton,
        {16,
         {"................", "................", "......rrrr......", "....rrrrrrrr....",
          "...rrrrrrrrrr...", "...rrrrrrrrrr...", "..rrrrrrrrrrrr..", "..rrrrrrrrrrrr..",
          "..rrrrrrrrrrrr..", "..rrrrrrrrrrrr..", "...rrrrrrrrrr...", "...rrrrrrrrrr...",
          "....rrrrrrrr....", "......rrrr......", "................", "................"},
         palette});
    // The triangle's tip is two rows high, rows 7 and 8, because an even height of 14 rows has no
    // single middle row. The rhythm editor's Play button reuses it.
    library.addBitmap(
        kPlayButton,
        {16,
         {"................", "....kk..........", "....kgk.........", "....kggk........",
          "....kgggk.......", "....kggggk......", "....kgggggk.....", "....kggggggk....",
          "....kggggggk....", "....kgggggk.....", "....kggggk......", "....kgggk.......",
          "....kggk........", "....kgk.........", "....kk..........", "................"},
         palette});
    // The bar stands on the left, where the arrows point. Fast forward is this drawing with each
    // row reversed, so a change to one needs the same change in the other.
    library.addBitmap(
        kRewindButton,
        {16,
         {"................", "................", "..kk.....k.....k", "..kk....kk....kk",
          "..kk...kbk...kbk", "..kk..kbbk..kbbk", "..kk.kbbbk.kbbbk", "..kkkbbbbkkbbbbk",
          "..kkkbbbbkkbbbbk", "..kk.kbbbk.kbbbk", "..kk..kbbk..kbbk", "..kk...kbk...kbk",
          "..kk....kk....kk", "..kk.....k.....k", "................", "................"},
         palette});
    // Mirror image of rewind: its row "..kk.....k.....k" reads "k.....k.....kk.." here.
    library.addBitmap(
        kFastForwardButton,
        {16,
         {"................", "................", "k.....k.....kk..", "kk....kk....kk..",
          "kbk...kbk...kk..", "kbbk..kbbk..kk..", "kbbbk.kbbbk.kk..", "kbbbbkkbbbbkkk..",
          "kbbbbkkbbbbkkk..", "kbbbk.kbbbk.kk..", "kbbk..kbbk..kk..", "kbk...kbk...kk..",
          "kk....kk....kk..", "k.....k.....kk..", "................", "................"},
         palette});
    // A black frame of 10 by 10 around an 8 by 8 grey field, in rows and columns 3 to 12. The
    // rhythm editor's Stop button reuses it.
    library.addBitmap(
        kStopButton,
        {16,
         {"................", "................", "................", "...kkkkkkkkkk...",
          "...kddddddddk...", "...kddddddddk...", "...kddddddddk...", "...kddddddddk...",
          "...kddddddddk...", "...kddddddddk...", "...kddddddddk...", "...kddddddddk...",
          "...kkkkkkkkkk...", "................", "................", "................"},
         palette});
    // Two framed bars in columns 3 to 6 and 9 to 12, with the two columns between them left empty
    // so that they stay apart.
    library.addBitmap(
        kPauseButton,
        {16,
         {"................", "................", "...kkkk..kkkk...", "...kddk..kddk...",
          "...kddk..kddk...", "...kddk..kddk...", "...kddk..kddk...", "...kddk..kddk...",
          "...kddk..kddk...", "...kddk..kddk...", "...kddk..kddk...", "...kddk..kddk...",
          "...kddk..kddk...", "...kkkk..kkkk...", "................", "................"},
         palette});
    // The disc fills the full 16 by 16 area. The white exclamation mark is two columns wide: its
    // stroke is rows 2 to 9, the all-red row 10 is the gap, and rows 11 and 12 are the dot.
    library.addBitmap(
        kPanicButton,
        {16,
         {".....rrrrrr.....", "....rrrrrrrr....", "...rrrrwwrrrr...", "..rrrrrwwrrrrr..",
          ".rrrrrrwwrrrrrr.", "rrrrrrrwwrrrrrrr", "rrrrrrrwwrrrrrrr", "rrrrrrrwwrrrrrrr",
          "rrrrrrrwwrrrrrrr", "rrrrrrrwwrrrrrrr", "rrrrrrrrrrrrrrrr", ".rrrrrrwwrrrrrr.",
          "..rrrrrwwrrrrr..", "...rrrrrrrrrr...", "....rrrrrrrr....", ".....rrrrrr....."},
         palette});
    // The blades cross at the single black pixel of row 8, and the red rings of the handles start
    // at row 10. The Comments window's cut button takes this bitmap too.
    library.addBitmap(
        kCutButton,
        {16,
         {"................", "...k.......k....", "...kk.....kk....", "....k.....k.....",
          "....kk...kk.....", ".....k...k......", ".....kk.kk......", "......kkk.......",
          ".......k........", "......k.k.......", "....rrr..rrr....", "...r..r..r..r...",
          "...r..r..r..r...", "...r..r..r..r...", "....rr....rr....", "................"},
         palette});
    // A drawing has one layer, so the overlap is done by hand: from row 4 the front sheet's left
    // edge in column 5 replaces what the rear sheet would show there.
    library.addBitmap(
        kCopyButton,
        {16,
         {"kkkkkkkk........", "kwwwwwwk........", "kwkkkkwk........", "kwwwwwwk........",
          "kwkkkkkkkkkkk...", "kwwwwkwwwwwwk...", "kwkkkkwkkkkwk...", "kwwwwkwwwwwwk...",
          "kkkkkkwkkkkwk...", ".....kwwwwwwk...", ".....kwkkkkwk...", ".....kwwwwwwk...",
          ".....kwkkkkwk...", ".....kwwwwwwk...", ".....kkkkkkkk...", "................"},
         palette});
    // The sheet covers the clipboard's lower right part from row 5 and reaches one row below it,
    // which keeps the two shapes distinct.
    library.addBitmap(
        kPasteButton,
        {16,
         {".....kkkk.......", "..kkkkddkkkk....", "..kyyk..kyyk....", "..kyykkkkyyk....",
          "..kyyyyyyyyk....", "..kyyykkkkkkkkk.", "..kyyykwwwwwwwk.", "..kyyykwkkkkkwk.",
          "..kyyykwwwwwwwk.", "..kyyykwkkkkkwk.", "..kyyykwwwwwwwk.", "..kyyykwkkkkkwk.",
          "..kkkkkwwwwwwwk.", "......kkkkkkkkk.", "................", "................"},
         palette});
    // Three slider tracks in columns 2, 7 and 12. The knobs are three pixels wide, centred on
    // their tracks, and sit at different heights: rows 6 and 7, 3 and 4, 8 and 9.
    library.addBitmap(
        kMixerButton,
        {16,
         {"................", "..k....k....k...", "..k....k....k...", "..k...kkk...k...",
          "..k...kkk...k...", "..k....k....k...", ".kkk...k....k...", ".kkk...k....k...",
          "..k....k...kkk..", "..k....k...kkk..", "..k....k....k...", "..k....k....k...",
          "..k....k....k...", "..k....k....k...", "..k....k....k...", "................"},
         palette});
    // The bubble's lower edge, row 9, is left white at columns 5 and 6 so that the tail below
    // opens into it.
    library.addBitmap(
        kCommentsButton,
        {16,
         {"................", ".kkkkkkkkkkkkkk.", "kwwwwwwwwwwwwwwk", "kwkkkkkkkkkkkwwk",
          "kwwwwwwwwwwwwwwk", "kwkkkkkkkkkwwwwk", "kwwwwwwwwwwwwwwk", "kwkkkkkkkkkkkwwk",
          "kwwwwwwwwwwwwwwk", ".kkkkwwkkkkkkkk.", ".....kwk........", "......kk........",
          ".......k........", "................", "................", "................"},
         palette});
    // The yellow body widens downwards to the grey base in row 13, and the black pixels on the
    // right are the slanting pendulum.
    library.addBitmap(
        kMetronomeButton,
        {16,
         {".......kk.......", ".......kk..k....", "......kyyk.k....", "......kyyk.k....",
          ".....kyyyyk.....", ".....kyyyk.k....", "....kyyyykyyk...", "....kyyykyyyk...",
          "...kyyykyyyyyk..", "...kyyyyyyyyyk..", "..kyyyyyyyyyyyk.", "..kyyyyyyyyyyyk.",
          ".kkkkkkkkkkkkkkk", ".kddddddddddddk.", ".kkkkkkkkkkkkkk.", "................"},
         palette});
    // A bar arrow, green like Play but with a shaft. The rhythm editor's Forward button reuses it.
    library.addBitmap(
        kForwardButton,
        {16,
         {"................", "................", "................", "........k.......",
          "........kk......", "........kgk.....", ".kkkkkkkkggk....", ".kggggggggggk...",
          ".kggggggggggk...", ".kkkkkkkkggk....", "........kgk.....", "........kk......",
          "........k.......", "................", "................", "................"},
         palette});
    // Forward with each row reversed, so the two have to be edited together. The rhythm editor's
    // Backward button reuses it.
    library.addBitmap(
        kBackButton,
        {16,
         {"................", "................", "................", ".......k........",
          "......kk........", ".....kgk........", "....kggkkkkkkkk.", "...kggggggggggk.",
          "...kggggggggggk.", "....kggkkkkkkkk.", ".....kgk........", "......kk........",
          ".......k........", "................", "................", "................"},
         palette});
    // The waveform is symmetric about row 8, the solid centre line: rows 7 and 9 are equal, then 6
    // and 10, and so on out to rows 2 and 14.
    library.addBitmap(
        kAudioButton,
        {16,
         {"................", "................", ".......b........", ".......b....b...",
          "...b...b....b...", "...b..bb...bb...", "...b..bbb..bb.b.", ".b.bb.bbb.bbb.b.",
          "bbbbbbbbbbbbbbbb", ".b.bb.bbb.bbb.b.", "...b..bbb..bb.b.", "...b..bb...bb...",
          "...b...b....b...", ".......b....b...", ".......b........", "................"},
         palette});
    // The red dot in rows 4 to 7 on the right tells recording from the plain microphone, and is
    // kept clear of the microphone's outline.
    library.addBitmap(
        kAudioRecordingButton,
        {16,
         {"................", ".....kkkk.......", "....kddddk......", "....kddddk......",
          "....kddddk...rr.", "....kddddk..rrrr", "....kddddk..rrrr", "....kddddk...rr.",
          "..k.kddddk.k....", "..k..kddk..k....", "...k......k.....", "....kkkkkk......",
          ".......k........", ".......k........", ".....kkkkk......", "................"},
         palette});
    // The Comments window's tool bar: the same cut, copy and paste, and an eraser for clear.
    const std::pair<unsigned long, unsigned long> shared[] = {{kCommentsCutButton, kCutButton},
                                                              {kCommentsCopyButton, kCopyButton},
                                                              {kCommentsPasteButton, kPasteButton}};
    // The lookup has to find each original, so this loop must stay after the cut, copy and paste
    // calls above.
    for (const auto& [comments, main] : shared) library.addBitmap(comments, *library.bitmap(main));
    // The only drawing made for the Comments window itself: a tilted eraser with a red end over
    // the line it rubs, in row 14. The rhythm editor's Clear button looks it up under this id.
    library.addBitmap(
        kCommentsClearButton,
        {16,
         {"................", "................", "..........kkk...", ".........kwwwk..",
          "........kwwwwwk.", ".......kwwwwwk..", "......kwwwwwk...", ".....krkwwwk....",
          "....krrrkwk.....", "...krrrrrk......", "..krrrrrk.......", "..krrrrk........",
          "...krrk.........", "....kk..........", "..kkkkkkkkkkkk..", "................"},
         palette});
}
