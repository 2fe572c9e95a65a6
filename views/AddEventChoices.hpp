#pragma once
// The add-event chooser's radio buttons, top to bottom: id offset, text, and the kind each
// answers (the kinds, not the order on screen).

#include "views/EditKind.hpp"

struct AddEventChoiceStruct {
    unsigned long idOffset;
    const char* text;
    EditKind kind;
};

inline constexpr AddEventChoiceStruct kAddEventChoices[6] = {
    {1, "~Note", editNote},
    {2, "~Aftertouch", editAftertouch},
    {3, "~Controller", editController},
    {4, "Cha~nnel Aftertouch", editChannelPressure},
    {5, "~Program Change", editProgram},
    {9, "Pitch~bend", editPitchBend},
};

// The kind of the first chosen button (index into the table), the note when none is.
inline EditKind addEventChoice(int chosenIndex) {
    if (chosenIndex < 0 || chosenIndex >= 6) return editNote;
    return kAddEventChoices[chosenIndex].kind;
}
