/*
 * Wraps a QLineEdit as a window of this toolkit. The constructor turns the style bits into widget
 * properties and passes Qt's text change on to the window's observers. The methods fetch the line
 * edit through edit() on each call and do nothing, or return an empty or zero value, when there is
 * none. Changes of text, limit, read-only state and alignment go through postToGui, while the
 * getters and the cursor, selection and clipboard methods touch the widget directly in the calling
 * thread.
 */
#include "platform/ui/IEntryField.hpp"

#include <QLineEdit>

#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/WindowCore.hpp"

using kestrune::ui::fromQString;
using kestrune::ui::toQString;

const IString IEntryField::textChangedId = "IEntryField::textChanged";
const IEntryField::Style IEntryField::readOnly(0x0001);
const IEntryField::Style IEntryField::margin(0x0002);
const IEntryField::Style IEntryField::autoScroll(0x0004);
const IEntryField::Style IEntryField::visible(0x0008);
const IEntryField::Style IEntryField::leftAlign(0x0010);
const IEntryField::Style IEntryField::centerAlign(0x0020);
const IEntryField::Style IEntryField::rightAlign(0x0040);

IEntryField::Style IEntryField::defaultStyle() {
    return visible | margin | autoScroll | leftAlign;
}

namespace {
// The cast is unchecked: it relies on the constructor having attached a QLineEdit. A null widget
// stays null, so callers test the result.
QLineEdit* edit(const IWindow* w) {
    return static_cast<QLineEdit*>(w->core().widget());
}
}  // namespace

IEntryField::IEntryField(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                         const Style& style)
    : IWindow(id, parent, owner) {
    auto* line = new QLineEdit(kestrune::ui::WindowCore::parentWidgetOf(parent));
    // The original's default limit.
    line->setMaxLength(32);
    line->setReadOnly(style.has(readOnly));
    line->setFrame(style.has(margin));
    // With neither bit set the line edit keeps Qt's own left alignment; with both set the later
    // test wins and the text is right aligned.
    if (style.has(centerAlign)) line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (style.has(rightAlign)) line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    core().attachWidget(line);
    QObject::connect(line, &QLineEdit::textChanged, [this] { notifyObservers(textChangedId); });
    if (!rect.isEmpty()) moveSizeTo(rect);
    line->setVisible(style.has(visible));
}

IEntryField::~IEntryField() = default;

IEntryField& IEntryField::setText(const IString& text) {
    // Text is captured by value, so the closure does not depend on the caller's string should it
    // run later.
    postToGui([this, text] {
        if (QLineEdit* e = edit(this)) e->setText(toQString(text));
    });
    return *this;
}

IString IEntryField::text() const {
    QLineEdit* e = edit(this);
    return e ? fromQString(e->text()) : IString();
}

IEntryField& IEntryField::setLimit(unsigned long limit) {
    postToGui([this, limit] {
        // Qt cuts text that is already longer than the new limit.
        if (QLineEdit* e = edit(this)) e->setMaxLength(int(limit));
    });
    return *this;
}

unsigned long IEntryField::limit() const {
    QLineEdit* e = edit(this);
    return e ? unsigned(e->maxLength()) : 0;
}

IEntryField& IEntryField::enableDataUpdate(bool on) {
    postToGui([this, on] {
        if (QLineEdit* e = edit(this)) e->setReadOnly(!on);
    });
    return *this;
}

bool IEntryField::isWriteable() const {
    QLineEdit* e = edit(this);
    return e && !e->isReadOnly();
}

IEntryField& IEntryField::setAlignment(Alignment alignment) {
    postToGui([this, alignment] {
        QLineEdit* e = edit(this);
        if (!e) return;
        Qt::Alignment a = alignment == left     ? Qt::AlignLeft
                          : alignment == center ? Qt::AlignHCenter
                                                : Qt::AlignRight;
        // setAlignment replaces the whole set of flags, so the vertical centring has to be given
        // again.
        e->setAlignment(a | Qt::AlignVCenter);
    });
    return *this;
}

unsigned long IEntryField::cursorPosition() const {
    QLineEdit* e = edit(this);
    return e ? unsigned(e->cursorPosition()) : 0;
}

IEntryField& IEntryField::setCursorPosition(unsigned long position) {
    if (QLineEdit* e = edit(this)) e->setCursorPosition(int(position));
    return *this;
}

IEntryField& IEntryField::selectRange(unsigned long start, unsigned long length) {
    // A start of 2 and a length of 3 select characters 2, 3 and 4.
    if (QLineEdit* e = edit(this)) e->setSelection(int(start), int(length));
    return *this;
}

IEntryField& IEntryField::cut() {
    if (QLineEdit* e = edit(this)) e->cut();
    return *this;
}
IEntryField& IEntryField::copy() {
    if (QLineEdit* e = edit(this)) e->copy();
    return *this;
}
IEntryField& IEntryField::paste() {
    if (QLineEdit* e = edit(this)) e->paste();
    return *this;
}
IEntryField& IEntryField::clear() {
    // del() removes the selection, or the character right of the cursor when nothing is selected;
    // removeAll() is the call that empties the field.
    if (QLineEdit* e = edit(this)) e->del();
    return *this;
}
