/*
 * Hides the frame on its close command and reports the command handled.
 */
#include "views/HideOnCloseHandler.hpp"

#include "platform/ui/IFrameWindow.hpp"

bool HideOnCloseHandler::systemCommand(ICommandEvent& event) {
    if (event.commandId() != closeCommandId) return false;
    m_frame.hide();
    return true;
}
