#pragma once
// Puts the track-editing windows into the main window's tables: the Track Edit window as
// the trackEdit kind, and the Track Copy, Rechannel and Merge Tracks dialogs for the track
// commands. Called once before the main window is built. GUI thread.

void registerTrackEditing();
void unregisterTrackEditing();
