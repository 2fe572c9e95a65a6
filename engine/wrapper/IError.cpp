/*
 * Builds an error window from a canvas with a title line, a message area and a button, its text
 * looked up by error code. The constructor only creates and lays out the children; initializePart
 * must follow, since it connects the button to close() and then tells observers that the window is
 * ready.
 */
#include "engine/wrapper/IError.hpp"

#include "engine/wrapper/RealTimeMidiErrorTexts.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IMultiLineEdit.hpp"
#include "platform/ui/IPushButton.hpp"

namespace {
constexpr unsigned long clientId = 0x8008;
}

const IString IError::readyId = "IError::ready";

IFrameWindow::Style IError::defaultStyle() {
    return IFrameWindow::defaultStyle() | IFrameWindow::titleBar | IFrameWindow::dialogBackground;
}

// Centres the window: on a 1024 by 768 screen its corner lies at (317, 234).
IRectangle IError::defaultFramingSpec() {
    ISize screen = IApplication::current().screenSize();
    ISize size(390, 300);
    return IRectangle(
        IPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size);
}

IError::IError(unsigned int errorCode, unsigned long id, IWindow* parent, IWindow* owner,
               const IRectangle& rect, const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title) {
    RealTimeMidiErrorText text = realTimeMidiErrorText(int(errorCode));

    m_canvas = std::make_unique<IMultiCellCanvas>(clientId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    m_canvas->setBackgroundColor(IColor::paleGray);

    // The children take id + 1 to id + 3, so a caller should keep those free next to the window's
    // own id.
    m_titleLine = std::make_unique<IEntryField>(id + 1, m_canvas.get(), m_canvas.get());
    m_titleLine->setLimit(titleLimit);
    m_titleLine->setText(text.title);
    m_titleLine->setMinimumSize(ISize(364, 21));

    m_messageArea = std::make_unique<IMultiLineEdit>(id + 2, m_canvas.get(), m_canvas.get());
    for (const IString& line : text.lines) m_messageArea->addLineAsLast(line);
    m_messageArea->setMinimumSize(ISize(362, 196));

    m_okButton = std::make_unique<IPushButton>(id + 3, m_canvas.get(), m_canvas.get());
    m_okButton->setText("~Ok");
    m_okButton->setFont(IFont("WarpSans Bold", 9));

    m_canvas->addToCell(m_titleLine.get(), 2, 2, 3, 1);
    m_canvas->addToCell(m_messageArea.get(), 2, 4, 3, 1);
    m_canvas->addToCell(m_okButton.get(), 2, 6, 3, 1);
    setClient(m_canvas.get());
    setAutoDeleteObject(true);
}

// The connection goes first, while the button it listens to still exists, and the canvas last, as
// it is the parent of the other children.
IError::~IError() {
    if (m_okConnection && m_okButton) m_okConnection->stopHandlingNotificationsFor(*m_okButton);
    m_okConnection.reset();
    m_okButton.reset();
    m_messageArea.reset();
    m_titleLine.reset();
    m_canvas.reset();
}

bool IError::makeConnections() {
    m_okConnection = std::make_unique<IConnection>(IButton::buttonClickId, [this] { close(); });
    m_okConnection->handleNotificationsFor(*m_okButton);
    return true;
}

// Observers hear of readiness only after the button works, so one that reacts at once can already
// rely on it.
IError& IError::initializePart() {
    makeConnections();
    notifyObservers(readyId);
    return *this;
}
