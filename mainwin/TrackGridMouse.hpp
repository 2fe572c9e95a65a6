#pragma once
// The main window's mouse handler on its track grid.

#include "mainwin/IKestruneSequencer.hpp"
#include "platform/ui/IMouseHandler.hpp"

// The pop-up request: a click of the second button on the grid. The grid's own handling
// goes on after it.
class IKestruneSequencer::GridMouse : public IMouseHandler {
  public:
    explicit GridMouse(IKestruneSequencer& window) : m_window(window) {}

  protected:
    bool mouseClicked(IMouseClickEvent& event) override {
        if (event.mouseButton() == IMouseClickEvent::button2 &&
            event.mouseAction() == IMouseClickEvent::click)
            m_window.showPopUpMenu(event.mousePosition());
        return false;
    }

  private:
    IKestruneSequencer& m_window;
};
