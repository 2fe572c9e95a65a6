#include "program/ProgramWindows.hpp"

#include "editing/TrackEditingRegistration.hpp"
#include "views/ToolWindowRegistration.hpp"

void registerProgramWindows() {
    registerTrackEditing();
    registerToolWindows();
}
