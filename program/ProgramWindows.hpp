#pragma once
// The windows of the editing, view, audio and settings folders register with the main
// window's tables here: the main window sits below them and cannot name them itself.

void registerProgramWindows();
