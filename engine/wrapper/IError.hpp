#pragma once
// The window that explains a failed call to the real-time MIDI subsystem: a title line and
// advice chosen by the result code, closed with its OK button. It deletes itself when closed.

#include <memory>

#include "platform/ui/IFrameWindow.hpp"

class IConnection;
class IEntryField;
class IMultiCellCanvas;
class IMultiLineEdit;
class IPushButton;

class IError : public IFrameWindow {
  public:
    static const IString readyId;  // "IError::ready"
    static constexpr int titleLimit = 100;

    IError(unsigned int errorCode, unsigned long id, IWindow* parent, IWindow* owner,
           const IRectangle& rect = defaultFramingSpec(),
           const IFrameWindow::Style& style = defaultStyle(), const char* title = defaultTitle());
    ~IError() override;

    static const char* defaultTitle() { return "Error Information"; }
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    IError& initializePart();
    bool makeConnections();

    // The children, for tests.
    IEntryField& titleLine() const { return *m_titleLine; }
    IMultiLineEdit& messageArea() const { return *m_messageArea; }
    IPushButton& okButton() const { return *m_okButton; }

  private:
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IEntryField> m_titleLine;
    std::unique_ptr<IMultiLineEdit> m_messageArea;
    std::unique_ptr<IPushButton> m_okButton;
    std::unique_ptr<IConnection> m_okConnection;
};
