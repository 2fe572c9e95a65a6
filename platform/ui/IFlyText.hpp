#pragma once
// The small window that the fly-over help shows next to the control under the mouse.

#include "platform/ui/IWindow.hpp"

class IFlyText : public IWindow {
  public:
    IFlyText(unsigned long id, IWindow* owner);
    ~IFlyText() override;

    // Shows the text just below the point (desktop coordinates); an empty text hides it.
    IFlyText& showText(const IString& text, const IPoint& at);
    IString text() const;
};
