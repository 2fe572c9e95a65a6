#pragma once
// Puts the factories of the mixer, bars overview, controllers window and System Exclusive
// librarian into the main window's table. Called once at start, before the main window is
// built. GUI thread.

void registerToolWindows();
void unregisterToolWindows();
