#pragma once
// The program's resources: string table, menu templates and tool-bar bitmaps, put into the
// resource library once at start.

class IResourceLibrary;

void registerProgramResources();

// The parts, one file each.
void registerMainWindowStrings(IResourceLibrary& library);
void registerMainWindowMenus(IResourceLibrary& library);
void registerToolBarBitmaps(IResourceLibrary& library);
void registerAudioTrackResources(IResourceLibrary& library);
void registerWaveEditorResources(IResourceLibrary& library);
void registerRhythmEditorResources(IResourceLibrary& library);
