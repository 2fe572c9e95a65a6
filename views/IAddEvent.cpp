/*
 * Builds a dialog of six radio buttons with OK and Cancel and writes the picked kind to the
 * caller's byte. The constructor creates and places the controls; initializePart connects the two
 * push buttons, so it must run before the dialog is used. OK goes through accept, which maps the
 * selected button's index to a kind and ends with 1; Cancel ends with 0 and leaves the byte as the
 * constructor set it.
 */
#include "views/IAddEvent.hpp"

#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IRadioButton.hpp"
#include "views/AddEventChoices.hpp"
#include "views/EventListTexts.hpp"

namespace {

constexpr unsigned long kClientOffset = 10;

IRectangle chooserRectangle(int screenWidth) {
    // A width of exactly 800 still counts as compact and gives 273; 801 gives 282.
    const int height =
        screenWidth <= kCompactScreenWidth ? kAddEventCompactHeight : kAddEventWideHeight;
    return IRectangle(IPoint(250, 250), ISize(kAddEventWidth, height));
}

}  // namespace

IAddEvent::IAddEvent(unsigned long id, IWindow* parent, IWindow* owner, std::uint8_t* kind,
                     int screenWidth)
    : IFrameWindow(id, parent, owner, chooserRectangle(screenWidth),
                   IFrameWindow::titleBar | IFrameWindow::systemMenu | IFrameWindow::dialogBorder |
                       IFrameWindow::dialogBackground,
                   kAddEventTitle),
      m_kind(kind) {
    m_canvas = std::make_unique<IMultiCellCanvas>(id + kClientOffset, this, this);
    m_canvas->setFont(IFont("WarpSans Bold", 9));
    for (std::size_t n = 0; n < m_choices.size(); ++n) {
        const AddEventChoiceStruct& choice = kAddEventChoices[n];
        // Only the first button opens a group and the others join it; the flag on a later one
        // would split the choices into two groups.
        m_choices[n] = std::make_unique<IRadioButton>(
            id + choice.idOffset, m_canvas.get(), m_canvas.get(), IRectangle(),
            n == 0 ? IRadioButton::group | IRadioButton::visible : IRadioButton::visible);
        m_choices[n]->setText(choice.text);
        // Buttons take the even rows, 2 for n = 0 up to 12 for n = 5, with the odd rows between
        // them as gaps; the push buttons follow in row 14.
        m_canvas->addToCell(m_choices[n].get(), 2, 2 + 2 * static_cast<unsigned long>(n));
    }
    m_buttons = std::make_unique<IMultiCellCanvas>(id + kAddEventButtonCanvasOffset, m_canvas.get(),
                                                   m_canvas.get());
    m_ok = std::make_unique<IPushButton>(id + kAddEventOkOffset, m_buttons.get(), m_buttons.get(),
                                         IRectangle(), true);
    m_ok->setText(kEditorOkText);
    m_cancel =
        std::make_unique<IPushButton>(id + kAddEventCancelOffset, m_buttons.get(), m_buttons.get());
    m_cancel->setText(kEditorCancelText);
    m_buttons->addToCell(m_ok.get(), 1, 1).addToCell(m_cancel.get(), 3, 1);
    m_canvas->addToCell(m_buttons.get(), 2, 14);
    setClient(m_canvas.get());
    // Set before the dialog can be answered, so a cancelled one leaves a defined value. A null
    // kind is allowed and skipped.
    if (m_kind) *m_kind = editNote;
    m_choices[0]->select();
}

IAddEvent::~IAddEvent() {
    // The connections are null if initializePart never ran. They are detached here, while the
    // buttons still exist.
    if (m_okConnection) m_okConnection->stopHandlingNotificationsFor(*m_ok);
    if (m_cancelConnection) m_cancelConnection->stopHandlingNotificationsFor(*m_cancel);
}

IAddEvent& IAddEvent::initializePart() {
    m_okConnection = std::make_unique<IConnection>(IButton::buttonClickId, [this] { accept(); });
    m_okConnection->handleNotificationsFor(*m_ok);
    m_cancelConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, [this] { dismiss(0); });
    m_cancelConnection->handleNotificationsFor(*m_cancel);
    return *this;
}

void IAddEvent::accept() {
    int chosen = -1;
    // The search ends at the first selected button; with none selected, addEventChoice gets -1.
    for (std::size_t n = 0; n < m_choices.size() && chosen < 0; ++n)
        if (m_choices[n]->isSelected()) chosen = static_cast<int>(n);
    // Written before dismiss, so the answer is in place when the modal call returns to the caller.
    if (m_kind) *m_kind = addEventChoice(chosen);
    dismiss(1);
}
