#pragma once
// A button of a tool bar showing the bitmap of its id from the resource library (its text
// when there is none). A click, by the user or by click(), notifies buttonClickId.

#include "platform/ui/IButton.hpp"

class IToolBar;

class IToolBarButton : public IButton {
  public:
    IToolBarButton(unsigned long id, IToolBar* toolBar, IWindow* owner, bool group = false);
    ~IToolBarButton() override;
    bool hasBitmap() const { return m_hasBitmap; }

  private:
    bool m_hasBitmap = false;
};
