#pragma once
// Base of the buttons: a click, by the user or by click(), notifies buttonClickId.

#include "platform/ui/IWindow.hpp"

class IButton : public IWindow {
  public:
    static const IString buttonClickId;  // "IButton::buttonClick"

    // Any thread; "~" marks the mnemonic.
    IButton& setText(const IString& text);
    IString text() const;
    // Presses the button as the user would.
    IButton& click();

  protected:
    using IWindow::IWindow;
};
