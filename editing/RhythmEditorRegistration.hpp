#pragma once
// Registers the "~Rhythm Editor" command (15057): each use builds another rhythm editor,
// shown and modeless. GUI thread.

#include <functional>

#include "editing/DrumListAccess.hpp"

class IDrumGridEditor;
struct SecondaryWindowContext;

// The program's drum lists of DRUMS.INI and its drum-map dialog.
DrumListAccess programDrumLists();
void registerRhythmEditor(const DrumListAccess& drumLists = programDrumLists());
void unregisterRhythmEditor();
// Tests learn of each editor the command builds and of each editor's end (called from its
// destructor); nothing else clears the hooks.
void setRhythmEditorObserver(std::function<void(IDrumGridEditor*)> opened,
                             std::function<void(IDrumGridEditor*)> ended = nullptr);
// Each editor's destructor reports here.
void rhythmEditorEnded(IDrumGridEditor* editor);
// The command's work: a new editor, initialised and shown; it deletes itself when closed.
IDrumGridEditor* openRhythmEditor(const SecondaryWindowContext& context,
                                  const DrumListAccess& drumLists);
