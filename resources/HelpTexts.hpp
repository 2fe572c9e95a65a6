/*
 * Holds the page numbers, titles and HTML bodies of the help pages that are written by hand. A
 * page is known by its number, and links inside the HTML name that number after a hash sign. The
 * constants are inline, so several source files can include them and share one definition.
 */
#pragma once
// The help window's own pages: the index, general help and how to use help. The pages of
// the windows are made from the string table's fly-over texts.

inline constexpr unsigned long kHelpIndexPage = 1;
inline constexpr unsigned long kGeneralHelpPage = 2;
inline constexpr unsigned long kUsingHelpPage = 3;
// The same number as kMainWindowId, so the two have to change together.
inline constexpr unsigned long kMainWindowHelpPage = 15000;

inline constexpr const char* kHelpIndexTitle = "Help Index";
inline constexpr const char* kGeneralHelpTitle = "General Help";
inline constexpr const char* kUsingHelpTitle = "Using Help";
inline constexpr const char* kMainWindowHelpTitle = "The main window";

// The compiler joins the pieces into one string, so a line that breaks inside a sentence needs its
// space before the closing quote.
inline constexpr const char* kGeneralHelpText =
    "<p>Kestrune Sequencer records MIDI performances from a keyboard, plays them back to "
    "synthesizers, and lays wave recordings on an audio track that plays in time with the "
    "MIDI tracks.</p>"
    "<p>The main window lists the tracks of the sequence: track 1, the conductor track, holds "
    "tempo, meter and key; the grid shows tracks 2 and up with their channel, program, bank, "
    "transpose, mute, loop count, port and volume. The tool bars above it hold the file, edit "
    "and transport buttons and the displays of position, elapsed time, meter, key and tempo.</p>"
    "<p>Without a MIDI device the program starts with MIDI off: the transport buttons, the "
    "mixer and Panic are disabled. Without a sound system it runs without digital audio.</p>";

// The link "#1" in this text is kHelpIndexPage written out; renumbering that page means editing
// the link as well.
inline constexpr const char* kUsingHelpText =
    "<p>Rest the mouse on a button for half a second: its short name appears beside it and a "
    "longer description in the status line at the bottom of the window.</p>"
    "<p>This window shows one page at a time. Follow a link to go to another page; the "
    "<a href=\"#1\">Help Index</a> lists every page.</p>";
