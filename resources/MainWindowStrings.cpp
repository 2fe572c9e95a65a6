/*
 * Stores the short and long help texts of the main window's and the Comments window's controls in
 * the resource library. One table row holds a control's id and both texts, and the loop at the end
 * turns it into two strings whose ids are the control's id plus an offset. A new control therefore
 * needs only a new row.
 */
#include "platform/ui/IResourceLibrary.hpp"
#include "resources/MainWindowIds.hpp"
#include "resources/ProgramResources.hpp"

namespace {

// The pointers refer to string literals, which live as long as the program, so the table owns
// nothing and can be constexpr.
struct FlyOverStruct {
    unsigned long id;
    const char* shortText;
    const char* longText;
};

// The main window's controls; 15005, 15006 and 15125 have texts but no control.
constexpr FlyOverStruct kFlyOverTexts[] = {
    {15002, "Open", "Open a new sequence"},
    {15003, "Close", "Close current sequence"},
    {15004, "Mixer", "Open Mixer window"},
    {15005, "Add track", "Add a track at the end of the sequence"},
    {15006, "Delete track", "Delete the selected track"},
    {15008, "Record", "Start recording"},
    {15009, "Play", "Play sequence"},
    {15010, "Rewind", "Rewind sequence"},
    {15011, "Fast Forward", "Fast Forward sequence"},
    {15012, "Stop ", "Stop sequence"},
    {15013, "Tempo", "Set the tempo in beats per minute"},
    {15016, "Key", "Set the key sequence is in"},
    {15099, "Time signature", "Double click window to set the time signature"},
    {15116, "Panic", "Panic Button turns off all notes - Useful if notes get stuck"},
    {15119, "Cut", "Cut part of the selected track"},
    {15120, "Copy", "Copy part of the selected track"},
    {15121, "Pause", "Pause sequence"},
    {15122, "Paste", "Paste cut or copied events into current track"},
    {15123, "Comments", "Display and edit the comments for this sequence"},
    // The Comments window.
    {15302, "Copyright", "Enter a copyright statement"},
    {15303, "Comments", "Enter any comments for the sequence"},
    {15307, "Cut", "Cut selected text to clipboard"},
    {15308, "Copy", "Copy selected text to clipboard"},
    {15309, "Paste", "Paste selected text from clipbaord"},
    {15310, "Clear", "Clear selected text from window"},
    {15124, "Metronome", "Turn Metronome On/Off"},
    {15125, "Go To", "Go to a bar of the sequence"},
    {15126, "New Sequence", "Create a new sequence"},
    {15128, "Forward", "Go forward in sequence"},
    {15129, "Back", "Go back in sequence"},
    {15130, "Audio", "Open the audio window"},
    {15131, "Audio recording", "Starts recording digital audio"},
};

}  // namespace

// The row for 15009 gives "Play" under 20009 and "Play sequence" under 25009. With ids from 15002
// to 15310 the short texts end at 20310, well below the first long text at 25002.
void registerMainWindowStrings(IResourceLibrary& library) {
    for (const auto& text : kFlyOverTexts) {
        library.addString(text.id + kShortTextOffset, text.shortText);
        library.addString(text.id + kLongTextOffset, text.longText);
    }
}
