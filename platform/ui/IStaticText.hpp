#pragma once
// A line of text that the user cannot change.

#include "platform/ui/IWindow.hpp"

class IStaticText : public IWindow {
  public:
    enum Alignment { left, center, right };

    IStaticText(unsigned long id, IWindow* parent, IWindow* owner,
                const IRectangle& rect = IRectangle());
    ~IStaticText() override;

    // Any thread.
    IStaticText& setText(const IString& text);
    IString text() const;
    IStaticText& setAlignment(Alignment alignment);
};
