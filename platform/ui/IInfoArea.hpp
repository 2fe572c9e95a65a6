#pragma once
// The frame's status line below its client: one line of text, by default empty. Any
// thread may set the text.

#include "platform/ui/IWindow.hpp"

class IFrameWindow;

class IInfoArea : public IWindow {
  public:
    IInfoArea(IFrameWindow* frame, unsigned long id);
    ~IInfoArea() override;

    IInfoArea& setText(const IString& text);
    IString text() const;
    IInfoArea& setDefaultText(const IString& text);
    IString defaultText() const { return m_default; }

  private:
    IString m_default;
};
