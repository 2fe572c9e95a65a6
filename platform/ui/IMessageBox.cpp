/*
 * Shows a modal QMessageBox described by one style number, or lets an installed answerer reply
 * instead. show settles the title, offers the question to the answerer, and only without one
 * decodes the style into buttons, icon and default button and runs the box. The Qt button that
 * ends the box is mapped back to a Response. The answerer is shared by all message boxes and
 * guarded by a mutex.
 */
#include "platform/ui/IMessageBox.hpp"

#include <QMessageBox>
#include <QWidget>

#include <mutex>

#include "platform/ui/IWindow.hpp"
#include "platform/ui/qt/QtApplication.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace {

std::mutex answererLock;
IMessageBox::Answerer& answerer() {
    static IMessageBox::Answerer instance;  // guarded by answererLock
    return instance;
}

// The buttons as Qt's set and again by position, since the style names the default button by its
// place. NoButton fills places the box does not have.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton first, second, third;
};

// The low four bits are one number, not separate flags: abortRetryIgnoreButton (3) would otherwise
// look like okCancelButton (1) plus retryCancelButton (2). Values without a case get a lone OK
// button.
ButtonSet buttonsOf(unsigned long style) {
    using B = QMessageBox;
    switch (style & 0x000F) {
        case IMessageBox::okCancelButton:
            return {B::Ok | B::Cancel, B::Ok, B::Cancel, B::NoButton};
        case IMessageBox::retryCancelButton:
            return {B::Retry | B::Cancel, B::Retry, B::Cancel, B::NoButton};
        case IMessageBox::abortRetryIgnoreButton:
            return {B::Abort | B::Retry | B::Ignore, B::Abort, B::Retry, B::Ignore};
        case IMessageBox::yesNoButton:
            return {B::Yes | B::No, B::Yes, B::No, B::NoButton};
        case IMessageBox::yesNoCancelButton:
            return {B::Yes | B::No | B::Cancel, B::Yes, B::No, B::Cancel};
        case IMessageBox::cancelButton:
            return {B::Cancel, B::Cancel, B::NoButton, B::NoButton};
        default:
            return {B::Ok, B::Ok, B::NoButton, B::NoButton};
    }
}

IMessageBox::Response responseOf(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return IMessageBox::ok;
        case QMessageBox::Cancel:
            return IMessageBox::cancel;
        case QMessageBox::Abort:
            return IMessageBox::abort;
        case QMessageBox::Retry:
            return IMessageBox::retry;
        case QMessageBox::Ignore:
            return IMessageBox::ignore;
        case QMessageBox::Yes:
            return IMessageBox::yes;
        case QMessageBox::No:
            return IMessageBox::no;
        default:
            return IMessageBox::unknown;
    }
}

// The icon is likewise a whole value within its mask: 0x4030 gives 0x0030, the information icon,
// though that shares bits with both the query and warning icons.
QMessageBox::Icon iconOf(unsigned long style) {
    switch (style & 0x00F0) {
        case IMessageBox::queryIcon:
            return QMessageBox::Question;
        case IMessageBox::warningIcon:
            return QMessageBox::Warning;
        case IMessageBox::informationIcon:
            return QMessageBox::Information;
        case IMessageBox::errorIcon:
            return QMessageBox::Critical;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

IMessageBox::IMessageBox(IWindow* owner) : m_owner(owner) {}

IMessageBox& IMessageBox::setTitle(const IString& title) {
    m_title = title;
    // Kept apart from the text so that a title deliberately set to empty is shown as such, not
    // replaced by the owner's.
    m_hasTitle = true;
    return *this;
}

IString IMessageBox::titleToShow() const {
    if (m_hasTitle || !m_owner) return m_title;
    QWidget* w = m_owner->core().widget();
    return w ? kestrune::ui::fromQString(w->window()->windowTitle()) : IString();
}

IMessageBox::Response IMessageBox::show(const IString& text, unsigned long style) {
    Question question{titleToShow(), text, style};
    {
        std::lock_guard<std::mutex> lock(answererLock);
        // The answerer runs with the lock held, so it must not call show or setTestAnswerer
        // itself: std::mutex is not recursive.
        if (answerer()) return answerer()(question);
    }
    kestrune::ui::ensureApplication();
    QWidget* parent =
        m_owner && m_owner != IWindow::desktopWindow() ? m_owner->core().widget() : nullptr;
    QMessageBox box(iconOf(style), kestrune::ui::toQString(question.title),
                    kestrune::ui::toQString(text), buttonsOf(style).buttons, parent);
    ButtonSet set = buttonsOf(style);
    // The third button is tested first, so it wins if both bits are set. For 0x0104, yesNoButton
    // with defButton2, the result is set.second, which is No.
    QMessageBox::StandardButton def = (style & defButton3) == defButton3 ? set.third
                                      : (style & defButton2)             ? set.second
                                                                         : set.first;
    // A style may ask for a place the box lacks, such as defButton2 with okButton; the choice of
    // default is then left to Qt.
    if (def != QMessageBox::NoButton) box.setDefaultButton(def);
    box.setWindowModality(Qt::ApplicationModal);
    // exec runs its own event loop until the box is closed, so other events of the program can be
    // handled before show returns.
    return responseOf(box.exec());
}

IMessageBox::Response IMessageBox::show(const IException& exception, unsigned long style) {
    return show(IString(exception.text()), style);
}

// An empty function, as clearTestAnswerer passes, brings the real boxes back.
void IMessageBox::setTestAnswerer(Answerer a) {
    std::lock_guard<std::mutex> lock(answererLock);
    answerer() = std::move(a);
}
