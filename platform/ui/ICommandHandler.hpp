#pragma once
// Commands and system commands (the system menu's close is systemCommand with id
// ISystemMenu::idClose, 0x8004); answering true to the close refuses it.

#include "platform/ui/IHandler.hpp"

class ICommandHandler : public IHandler {
  public:
    static constexpr unsigned long closeCommandId = 0x8004;

    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    virtual bool command(ICommandEvent& event) { return false; }
    virtual bool systemCommand(ICommandEvent& event) { return false; }
};
