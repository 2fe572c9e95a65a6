/*
 * Wraps a QPlainTextEdit as a window. Changes to the text and the read-only state are handed to
 * postToGui, while the queries and clipboard methods touch the widget directly and so belong on
 * the GUI thread. Qt's textChanged signal is passed on to observers, so typing notifies them as
 * well as setText.
 */
#include "platform/ui/IMultiLineEdit.hpp"

#include <QPlainTextEdit>
#include <QTextBlock>

#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/WindowCore.hpp"

using kestrune::ui::fromQString;
using kestrune::ui::toQString;

const IString IMultiLineEdit::textChangedId = "IMultiLineEdit::textChanged";

namespace {
// The cast relies on the constructor having attached a QPlainTextEdit. Callers test the result for
// null.
QPlainTextEdit* edit(const IWindow* w) {
    return static_cast<QPlainTextEdit*>(w->core().widget());
}
}  // namespace

IMultiLineEdit::IMultiLineEdit(unsigned long id, IWindow* parent, IWindow* owner,
                               const IRectangle& rect, bool readOnly)
    : IWindow(id, parent, owner) {
    auto* text = new QPlainTextEdit(kestrune::ui::WindowCore::parentWidgetOf(parent));
    text->setReadOnly(readOnly);
    core().attachWidget(text);
    QObject::connect(text, &QPlainTextEdit::textChanged,
                     [this] { notifyObservers(textChangedId); });
    if (!rect.isEmpty()) moveSizeTo(rect);
}

IMultiLineEdit::~IMultiLineEdit() = default;

IMultiLineEdit& IMultiLineEdit::setText(const IString& text) {
    // The text is captured by value, as the caller's string may be gone when the lambda runs.
    postToGui([this, text] {
        if (auto* e = edit(this)) e->setPlainText(toQString(text));
    });
    return *this;
}

IMultiLineEdit& IMultiLineEdit::addLineAsLast(const IString& line) {
    postToGui([this, line] {
        // appendPlainText starts a new paragraph, except in an empty document, where the line
        // becomes the first one.
        if (auto* e = edit(this)) e->appendPlainText(toQString(line));
    });
    return *this;
}

IMultiLineEdit& IMultiLineEdit::enableDataUpdate(bool on) {
    postToGui([this, on] {
        if (auto* e = edit(this)) e->setReadOnly(!on);
    });
    return *this;
}

IString IMultiLineEdit::text() const {
    auto* e = edit(this);
    return e ? fromQString(e->toPlainText()) : IString();
}

unsigned long IMultiLineEdit::numberOfLines() const {
    auto* e = edit(this);
    // An empty Qt document still has one block, so it is tested apart to give 0. Blocks are split
    // by line breaks, not by wrapping: "a\nb" counts 2 however narrow the control is.
    if (!e || e->document()->isEmpty()) return 0;
    return unsigned(e->document()->blockCount());
}

IString IMultiLineEdit::lineAt(unsigned long line) const {
    auto* e = edit(this);
    if (!e || line < 1 || line > numberOfLines()) return IString();
    return fromQString(e->document()->findBlockByNumber(int(line - 1)).text());
}

bool IMultiLineEdit::isWriteable() const {
    auto* e = edit(this);
    return e && !e->isReadOnly();
}

IMultiLineEdit& IMultiLineEdit::cut() {
    if (auto* e = edit(this)) e->cut();
    return *this;
}
IMultiLineEdit& IMultiLineEdit::copy() {
    if (auto* e = edit(this)) e->copy();
    return *this;
}
IMultiLineEdit& IMultiLineEdit::paste() {
    if (auto* e = edit(this)) e->paste();
    return *this;
}
IMultiLineEdit& IMultiLineEdit::clear() {
    // Removes the selection without copying it to the clipboard; removeAll is the call that
    // empties the control.
    if (auto* e = edit(this)) e->textCursor().removeSelectedText();
    return *this;
}
