#pragma once
// The meter field of the display tool bar: an entry field that knows the main window,
// which its double click asks for the meter map (the command 15087, as the menu item's).
// Every click stops here, so the field itself never takes one.

#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IMouseHandler.hpp"
#include "resources/MainWindowIds.hpp"

class IKestruneSequencer;

class ITimeSignatureField : public IEntryField, public IMouseHandler {
  public:
    ITimeSignatureField(unsigned long id, IWindow* parent, IWindow* mainWindow)
        : IEntryField(id, parent, parent, IRectangle(),
                      IEntryField::readOnly | IEntryField::margin),
          m_mainWindow(mainWindow) {
        IMouseHandler::handleEventsFor(this);
    }
    ~ITimeSignatureField() override { IMouseHandler::stopHandlingEventsFor(this); }
    IWindow* mainWindow() const { return m_mainWindow; }

  protected:
    bool mouseClicked(IMouseClickEvent& event) override {
        if (event.mouseAction() == IMouseClickEvent::doubleClick && m_mainWindow)
            m_mainWindow->postEvent(IWindow::command, IEventData(kMeterMapItem), IEventData(0ul));
        return true;
    }

  private:
    IWindow* m_mainWindow;
};
