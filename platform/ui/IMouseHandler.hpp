#pragma once
// Mouse buttons and pointer moves. A press gives `down`; a release gives `up` and then
// `click`; a second quick press gives `down` and then `doubleClick`.

#include "platform/ui/IHandler.hpp"
#include "platform/ui/IPoint.hpp"

class IMouseEvent : public IEvent {
  public:
    IMouseEvent(IWindow* window, Type type, const IPoint& position, bool controlDown = false)
        : IEvent(window, type), m_position(position), m_controlDown(controlDown) {}
    // Window coordinates, origin bottom left.
    const IPoint& mousePosition() const { return m_position; }
    // The Ctrl key was held (a drag with it copies).
    bool isControlKeyDown() const { return m_controlDown; }

  private:
    IPoint m_position;
    bool m_controlDown;
};

class IMouseClickEvent : public IMouseEvent {
  public:
    enum MouseButton { button1, button2, button3 };
    enum MouseAction { down, up, click, doubleClick };

    IMouseClickEvent(IWindow* window, const IPoint& position, MouseButton button,
                     MouseAction action, bool controlDown = false)
        : IMouseEvent(window, mouseClick, position, controlDown),
          m_button(button),
          m_action(action) {}
    MouseButton mouseButton() const { return m_button; }
    MouseAction mouseAction() const { return m_action; }

  private:
    MouseButton m_button;
    MouseAction m_action;
};

class IMouseHandler : public IHandler {
  public:
    bool dispatchHandlerEvent(IEvent& event) override;

  protected:
    virtual bool mouseClicked(IMouseClickEvent& event) { return false; }
    virtual bool mouseMoved(IMouseEvent& event) { return false; }
};
