#pragma once
// A pop-up menu from the menu template `resourceId`; its commands go to the owner.

#include "platform/ui/IMenu.hpp"
#include "platform/ui/IPoint.hpp"

class IPopUpMenu : public IMenu {
  public:
    IPopUpMenu(unsigned long resourceId, IWindow* owner);
    ~IPopUpMenu() override;
    // Opens at the point, in the owner's coordinates.
    IPopUpMenu& show(const IPoint& at);
};
