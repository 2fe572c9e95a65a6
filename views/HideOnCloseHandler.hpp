#pragma once
// The tool windows that live as long as the main window: the frame's close only hides it,
// keeping everything it shows. GUI thread.

#include "platform/ui/ICommandHandler.hpp"

class IFrameWindow;

class HideOnCloseHandler : public ICommandHandler {
  public:
    explicit HideOnCloseHandler(IFrameWindow& frame) : m_frame(frame) {}

  protected:
    bool systemCommand(ICommandEvent& event) override;

  private:
    IFrameWindow& m_frame;
};
