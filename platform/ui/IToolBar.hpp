#pragma once
// A row of controls at the top of a frame, above its client. Each tool bar is a row of its
// own, below the ones made before it. Controls are added in groups: a new group starts
// after a gap.

#include "platform/ui/IWindow.hpp"

class IFrameWindow;

class IToolBar : public IWindow {
  public:
    IToolBar(unsigned long id, IFrameWindow* frame);
    ~IToolBar() override;

    // The control must have been made with this tool bar as its parent. One with a
    // minimum width set keeps that width.
    IToolBar& addAsLast(IWindow* control, bool startNewGroup = false);
    IToolBar& setText(const IString& text);
    IString text() const;

  private:
    int m_controls = 0;
};
