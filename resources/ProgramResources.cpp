/*
 * Runs the six registration parts on the first call only; the tool-bar bitmaps must come before
 * the rhythm editor's part, which looks some of them up.
 */
#include "resources/ProgramResources.hpp"

#include "platform/ui/IResourceLibrary.hpp"

void registerProgramResources() {
    static bool done = false;
    if (done) return;
    done = true;
    IResourceLibrary& library = IResourceLibrary::current();
    registerMainWindowStrings(library);
    registerMainWindowMenus(library);
    registerToolBarBitmaps(library);
    registerAudioTrackResources(library);
    registerWaveEditorResources(library);
    registerRhythmEditorResources(library);
}
