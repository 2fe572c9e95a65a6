/*
 * Carries a window's old and new size in an event of the resize kind and leaves the reaction to
 * windowResize, which a derived handler must supply.
 */
#pragma once
// Size changes of a window.

#include "platform/ui/IHandler.hpp"
#include "platform/ui/ISize.hpp"

class IResizeEvent : public IEvent {
  public:
    IResizeEvent(IWindow* window, const ISize& oldSize, const ISize& newSize)
        : IEvent(window, resize), m_oldSize(oldSize), m_newSize(newSize) {}
    const ISize& oldSize() const { return m_oldSize; }
    const ISize& newSize() const { return m_newSize; }

  private:
    // Held by value, so the event does not depend on the sizes passed in.
    ISize m_oldSize;
    ISize m_newSize;
};

class IResizeHandler : public IHandler {
  public:
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    virtual bool windowResize(IResizeEvent& event) = 0;
};
