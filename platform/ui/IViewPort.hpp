#pragma once
// A scrolling window onto one larger child, the view window (made with the view port as
// its parent, then given to setViewWindow): the child fills the view port but keeps at
// least its minimum size, and the view port scrolls what does not fit.

#include "platform/ui/IWindow.hpp"

class IViewPort : public IWindow {
  public:
    IViewPort(unsigned long id, IWindow* parent, IWindow* owner);
    ~IViewPort() override;

    IViewPort& setViewWindow(IWindow* child);
    IWindow* viewWindow() const { return m_view; }
    // The part of the view window shown, in its own coordinates.
    ISize viewPortSize() const;
    ISize viewWindowSize() const;
    // The part of the view window shown, in the view window's coordinates.
    IRectangle shownRectangle() const;

  private:
    IWindow* m_view = nullptr;
};
