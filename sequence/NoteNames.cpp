/*
 * Turns note numbers and key signatures into display names and back, both ways through the same
 * two tables. A note's octave is its number divided by 12, counted from 0, so 60 is "C5" and 127
 * is "G10". Key names are matched exactly, including the space that pads some of them to three
 * characters.
 */
#include "sequence/NoteNames.hpp"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const kNoteNames[12] = {"C",  "C#", "D",  "D#", "E",  "F",
                                    "F#", "G",  "G#", "A",  "A#", "B"};

// The key counts sharps, negative for flats; the name ends in its mode, + for major or - for
// minor, before any padding.
struct KeyNameStruct {
    int key;
    const char* name;
};

// Searched in this order: the majors, then the minors.
const KeyNameStruct kKeyNames[30] = {
    {0, "C+ "},  {1, "G+ "},  {2, "D+ "},  {3, "A+ "},  {4, "E+ "},  {5, "B+ "},
    {6, "F#+"},  {7, "C#+"},  {-1, "F+ "}, {-2, "Bb+"}, {-3, "Eb+"}, {-4, "Ab+"},
    {-5, "Db+"}, {-6, "Gb+"}, {-7, "Cb+"}, {0, "A- "},  {1, "E- "},  {2, "B- "},
    {3, "F#-"},  {4, "C#-"},  {5, "G#-"},  {6, "D#-"},  {7, "A#-"},  {-1, "D- "},
    {-2, "G- "}, {-3, "C- "}, {-4, "F- "}, {-5, "Bb-"}, {-6, "Eb-"}, {-7, "Ab-"},
};

// Only the table's spellings match; flats and lower case give -1.
int noteIndex(const std::string& name) {
    for (int i = 0; i < 12; ++i)
        if (name == kNoteNames[i]) return i;
    return -1;
}

// The leading decimal number of the text, 0 when there is none.
int decimalValue(const std::string& text) {
    return std::atoi(text.c_str());
}

}  // namespace

const char* keySignatureNameAt(int index) {
    return index >= 0 && index < kKeySignatureNameCount ? kKeyNames[index].name : "";
}

IString noteName(int note) {
    if (note < 0 || note > 127) return IString();
    return IString(kNoteNames[note % 12]) + IString(note / 12);
}

int noteNumber(const IString& name) {
    const std::string& text = name.str();
    std::string letters;
    std::string octave;
    switch (text.size()) {
        case 2:
            letters = text.substr(0, 1);
            octave = text.substr(1);
            break;
        case 3:
            // Three characters are either a sharp with a one-digit octave, "C#5" giving 5 * 12 + 1
            // = 61, or a natural with a two-digit one, "C10" giving 120.
            if (text.find('#') != std::string::npos) {
                letters = text.substr(0, 2);
                octave = text.substr(2);
            } else {
                letters = text.substr(0, 1);
                octave = text.substr(1);
            }
            break;
        case 4:
            letters = text.substr(0, 2);
            octave = text.substr(2);
            break;
        default:
            return -1;
    }
    return decimalValue(octave) * 12 + noteIndex(letters);
}

IString keySignatureName(int key, int minor) {
    // A negative key read as an unsigned byte arrives as 249 to 255 and becomes -7 to -1: 253 is
    // -3, "Eb+" in major and "C- " in minor.
    if (key >= 249 && key <= 255) key -= 256;
    const char mode = minor ? '-' : '+';
    for (const KeyNameStruct& entry : kKeyNames)
        if (entry.key == key && std::strchr(entry.name, mode)) return IString(entry.name);
    return IString("Err");
}

// The mode is not part of the result: "C+ " and "A- " both give 0. An unknown name gives -10,
// outside the keys' range of -7 to 7.
int keySignatureValue(const IString& name) {
    for (const KeyNameStruct& entry : kKeyNames)
        if (name.str() == entry.name) return entry.key;
    return -10;
}
