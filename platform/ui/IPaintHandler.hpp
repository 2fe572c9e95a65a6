#pragma once
// Paint events of canvases: the rectangle to repaint and the graphic context to draw with.

#include "platform/ui/IHandler.hpp"
#include "platform/ui/IRectangle.hpp"

class IGraphicContext;

class IPaintEvent : public IEvent {
  public:
    IPaintEvent(IWindow* window, const IRectangle& rect, IGraphicContext& context)
        : IEvent(window, paint), m_rect(rect), m_context(context) {}
    const IRectangle& rect() const { return m_rect; }
    IGraphicContext& graphicContext() const { return m_context; }

  private:
    IRectangle m_rect;
    IGraphicContext& m_context;
};

class IPaintHandler : public IHandler {
  public:
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    virtual bool paintWindow(IPaintEvent& event) = 0;
};
