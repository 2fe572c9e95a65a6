#pragma once
// The meter field of the display tool bar: an entry field that knows the main window,
// which its double click asks for the meter map.

#include "platform/ui/IEntryField.hpp"

class IKestruneSequencer;

class ITimeSignatureField : public IEntryField {
  public:
    ITimeSignatureField(unsigned long id, IWindow* parent, IKestruneSequencer* mainWindow)
        : IEntryField(id, parent, parent, IRectangle(),
                      IEntryField::readOnly | IEntryField::margin),
          m_mainWindow(mainWindow) {}
    IKestruneSequencer* mainWindow() const { return m_mainWindow; }

  private:
    IKestruneSequencer* m_mainWindow;
};
