#pragma once
// The background of a container in icon view: the handler draws it before the icons are
// drawn over it (the container fills it with its background colour first). GUI thread.

#include "platform/ui/IHandler.hpp"
#include "platform/ui/IRectangle.hpp"

class IContainerControl;
class IGraphicContext;

class ICnrDrawBackgroundEvent : public IEvent {
  public:
    static constexpr unsigned long eventId = 0x7F13;
    ICnrDrawBackgroundEvent(IWindow* container, const IRectangle& rect, IGraphicContext& context)
        : IEvent(container, posted, eventId), m_rect(rect), m_context(context) {}
    IContainerControl& container() const;
    // What needs drawing, in the container's coordinates.
    const IRectangle& rect() const { return m_rect; }
    IGraphicContext& graphicContext() const { return m_context; }

  private:
    IRectangle m_rect;
    IGraphicContext& m_context;
};

class ICnrDrawHandler : public IHandler {
  public:
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    virtual bool drawBackground(ICnrDrawBackgroundEvent& event) { return false; }
};
