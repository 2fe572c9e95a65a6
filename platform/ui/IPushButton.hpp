/*
 * A button whose click notifies buttonClickId; its text and click() come from IButton.
 */
#pragma once
// A push button.

#include "platform/ui/IButton.hpp"

class IPushButton : public IButton {
  public:
    IPushButton(unsigned long id, IWindow* parent, IWindow* owner,
                const IRectangle& rect = IRectangle(), bool defaultButton = false);
    ~IPushButton() override;
};
