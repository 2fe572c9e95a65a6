#include "program/ProgramWindows.hpp"

#include "audio/IVisualAudioTrack.hpp"
#include "editing/TrackEditingRegistration.hpp"
#include "views/ToolWindowRegistration.hpp"

void registerProgramWindows() {
    registerTrackEditing();
    registerToolWindows();
    registerAudioTrackWindow();
}
