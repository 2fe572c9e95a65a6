#pragma once
// The frame's menu bar from the menu template `resourceId`; its commands go to the frame.

#include "platform/ui/IMenu.hpp"

class IFrameWindow;

class IMenuBar : public IMenu {
  public:
    IMenuBar(unsigned long resourceId, IFrameWindow* frame);
    ~IMenuBar() override;
};
