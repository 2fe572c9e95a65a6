#pragma once
// Registers the "~Rhythm Editor" command (15057): each use builds another rhythm editor,
// shown and modeless. GUI thread.

#include "editing/DrumListAccess.hpp"

class IDrumGridEditor;
struct SecondaryWindowContext;

void registerRhythmEditor(const DrumListAccess& drumLists = DrumListAccess());
void unregisterRhythmEditor();
// The command's work: a new editor, initialised and shown; it deletes itself when closed.
IDrumGridEditor* openRhythmEditor(const SecondaryWindowContext& context,
                                  const DrumListAccess& drumLists);
