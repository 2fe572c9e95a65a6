#pragma once
// A set canvas drawn as a group box: a frame with a title over its children.

#include "platform/ui/ISetCanvas.hpp"

class IGroupBox : public ISetCanvas {
  public:
    IGroupBox(unsigned long id, IWindow* parent, IWindow* owner,
              const IRectangle& rect = IRectangle());
    ~IGroupBox() override;

    // Any thread; "~" marks the mnemonic.
    IGroupBox& setText(const IString& title);
    IString text() const;
};
