#pragma once
// Puts Step Record (the command of the marked track) into the main window's command table.
// Called once before the main window is built. GUI thread.

void registerStepRecording();
void unregisterStepRecording();
