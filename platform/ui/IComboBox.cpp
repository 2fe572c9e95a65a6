/*
 * Wraps a QComboBox in one of two forms, editable or choice only, and notifies textChangedId from
 * the Qt signal that fits the form. Changes go through postToGui and look the widget up again when
 * they run, doing nothing if there is none; the getters read the widget directly.
 */
#include "platform/ui/IComboBox.hpp"

#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/qt/ControlSupport.hpp"
#include "platform/ui/qt/QtConvert.hpp"

using kestrune::ui::fromQString;
using kestrune::ui::toQString;

const IString IComboBox::textChangedId = "IComboBox::textChanged";

namespace {
QComboBox* combo(const IWindow* w) {
    return kestrune::ui::widgetOf<QComboBox>(w);
}
}  // namespace

IComboBox::IComboBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                     Type type)
    : IWindow(id, parent, owner), m_type(type) {
    auto* box = new QComboBox(kestrune::ui::WindowCore::parentWidgetOf(parent));
    core().attachWidget(box);
    if (type == dropDownType) {
        box->setEditable(true);
        // Typed text is the entry field's own; it never adds a line to the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(int(m_limit));
        // With an entry field the text can change without any line being chosen, so this listens
        // to the field's text; the read-only form has only its current line to watch.
        QObject::connect(box, &QComboBox::editTextChanged,
                         [this] { notifyObservers(textChangedId); });
    } else {
        QObject::connect(box, &QComboBox::currentTextChanged,
                         [this] { notifyObservers(textChangedId); });
    }
    if (!rect.isEmpty()) moveSizeTo(rect);
    kestrune::ui::showAsChild(box);
}

IComboBox::~IComboBox() = default;

IComboBox& IComboBox::addAsLast(const IString& text) {
    postToGui([this, text] {
        // Qt makes the first line added to an empty list the current one, so adding can also
        // notify textChangedId.
        if (QComboBox* c = combo(this)) c->addItem(toQString(text));
    });
    return *this;
}

IComboBox& IComboBox::addAsFirst(const IString& text) {
    return add(0, text);
}

IComboBox& IComboBox::add(unsigned long index, const IString& text) {
    postToGui([this, index, text] {
        // An index past the end appends the line.
        if (QComboBox* c = combo(this)) c->insertItem(int(index), toQString(text));
    });
    return *this;
}

IComboBox& IComboBox::remove(unsigned long index) {
    postToGui([this, index] {
        QComboBox* c = combo(this);
        if (c && index < unsigned(c->count())) c->removeItem(int(index));
    });
    return *this;
}

IComboBox& IComboBox::removeAll() {
    postToGui([this] {
        if (QComboBox* c = combo(this)) {
            c->clear();
            // Typed text is not a line of the list, so it is emptied separately.
            if (c->isEditable()) c->clearEditText();
        }
    });
    return *this;
}

unsigned long IComboBox::count() const {
    QComboBox* c = combo(this);
    return c ? unsigned(c->count()) : 0;
}

IString IComboBox::itemText(unsigned long index) const {
    QComboBox* c = combo(this);
    if (!c || index >= unsigned(c->count())) return IString();
    return fromQString(c->itemText(int(index)));
}

IComboBox& IComboBox::select(long index) {
    postToGui([this, index] {
        QComboBox* c = combo(this);
        // Any negative index clears the choice; one past the last line leaves it as it was.
        if (c && index < c->count()) c->setCurrentIndex(index < 0 ? -1 : int(index));
    });
    return *this;
}

long IComboBox::selection() const {
    QComboBox* c = combo(this);
    return c && c->currentIndex() >= 0 ? c->currentIndex() : notFound;
}

IComboBox& IComboBox::setText(const IString& text) {
    postToGui([this, text] {
        QComboBox* c = combo(this);
        if (!c) return;
        if (c->isEditable()) {
            c->setEditText(toQString(text));
        } else {
            // findText answers -1 when no line matches, so an unknown text clears the choice. The
            // match is on the whole text, and the first of equal lines wins.
            c->setCurrentIndex(c->findText(toQString(text), Qt::MatchExactly));
        }
    });
    return *this;
}

IString IComboBox::text() const {
    QComboBox* c = combo(this);
    return c ? fromQString(c->currentText()) : IString();
}

IComboBox& IComboBox::setLimit(unsigned long limit) {
    m_limit = limit;
    postToGui([this, limit] {
        QComboBox* c = combo(this);
        // The read-only form has no line edit, so there the limit is only remembered. Qt cuts text
        // already longer than a new limit.
        if (c && c->lineEdit()) c->lineEdit()->setMaxLength(int(limit));
    });
    return *this;
}
