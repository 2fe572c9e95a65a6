/*
 * Wraps Qt's spin box in two controls, one for numbers and one that steps through a list of texts.
 * The text control is a number box underneath: its value is an index into the list, and the range
 * follows the list's length. In both, a change of value in Qt's box is passed to the window's
 * observers with the new number as data.
 */
#include <QLineEdit>
#include <QSpinBox>
#include <algorithm>
#include <limits>

#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/WindowCore.hpp"

// Both kinds share one id text, so an observer can treat their changes alike.
const IString INumericSpinButton::valueChangedId = "ISpinButton::valueChanged";
const IString ITextSpinButton::valueChangedId = "ISpinButton::valueChanged";

namespace {

// Shows item n of its list for the value n.
class TextSpinBox : public QSpinBox {
  public:
    using QSpinBox::QSpinBox;
    std::vector<QString> texts;

  protected:
    // An index outside the list shows as empty text, which covers the value 0 of an empty list.
    QString textFromValue(int value) const override {
        return value >= 0 && value < int(texts.size()) ? texts[value] : QString();
    }
    // Turns typed text back into an index. The first of several equal texts wins, and text that is
    // not in the list keeps the current value.
    int valueFromText(const QString& text) const override {
        for (int i = 0; i < int(texts.size()); ++i)
            if (texts[i] == text) return i;
        return value();
    }
    // The base class accepts text that reads as a number, which list items need not be;
    // valueFromText sorts out unknown text instead.
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
};

QSpinBox* spin(const IWindow* w) {
    return static_cast<QSpinBox*>(w->core().widget());
}
TextSpinBox* textSpin(const IWindow* w) {
    return static_cast<TextSpinBox*>(w->core().widget());
}

// Qt's spin box counts in int: a value past it (a byte length over 2 GB) is cut, not wrapped.
int toInt(long value) {
    return int(
        std::clamp<long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Limits typing and makes room for it: a limit of 3 gives the width of "WWW" in the box's font
// plus 24 pixels. W is used as a wide letter, so ordinary text of that length fits.
void limitTo(QSpinBox* box, unsigned long characters) {
    box->findChild<QLineEdit*>()->setMaxLength(int(characters));
    QFontMetrics metrics(box->font());
    box->setMinimumWidth(metrics.horizontalAdvance(QString(int(characters), 'W')) + 24);
}

}  // namespace

INumericSpinButton::INumericSpinButton(unsigned long id, IWindow* parent, IWindow* owner)
    : IWindow(id, parent, owner) {
    auto* box = new QSpinBox(kestrune::ui::WindowCore::parentWidgetOf(parent));
    core().attachWidget(box);
    // Qt emits this when the value really changes, whether by the user, by spinTo or because a new
    // range excludes the old value. Setting the same value again notifies nobody.
    QObject::connect(box, &QSpinBox::valueChanged,
                     [this](int value) { notifyObservers(valueChangedId, IEventData(value)); });
}

INumericSpinButton::~INumericSpinButton() = default;

INumericSpinButton& INumericSpinButton::setRange(long lowest, long highest) {
    spin(this)->setRange(toInt(lowest), toInt(highest));
    return *this;
}
// Qt holds the value within the current range, so set the range first: with 0 to 10, spinTo(50)
// gives 10.
INumericSpinButton& INumericSpinButton::spinTo(long value) {
    spin(this)->setValue(toInt(value));
    return *this;
}
long INumericSpinButton::value() const {
    return spin(this)->value();
}
long INumericSpinButton::lowest() const {
    return spin(this)->minimum();
}
long INumericSpinButton::highest() const {
    return spin(this)->maximum();
}
INumericSpinButton& INumericSpinButton::setLimit(unsigned long characters) {
    limitTo(spin(this), characters);
    return *this;
}

ITextSpinButton::ITextSpinButton(unsigned long id, IWindow* parent, IWindow* owner)
    : IWindow(id, parent, owner) {
    auto* box = new TextSpinBox(kestrune::ui::WindowCore::parentWidgetOf(parent));
    // With the highest below the lowest, Qt leaves 0 as the sole legal value, so an empty list
    // still has the index 0.
    box->setRange(0, -1);
    // Stepping up from the last item leads to the first, and down from the first to the last.
    box->setWrapping(true);
    core().attachWidget(box);
    QObject::connect(box, &QSpinBox::valueChanged,
                     [this](int value) { notifyObservers(valueChangedId, IEventData(value)); });
}

ITextSpinButton::~ITextSpinButton() = default;

ITextSpinButton& ITextSpinButton::addAsLast(const IString& text) {
    TextSpinBox* box = textSpin(this);
    box->texts.push_back(kestrune::ui::toQString(text));
    // Keeps the filling of the list from being reported as a change of value. The third item makes
    // the range 0 to 2.
    QSignalBlocker quiet(box);
    box->setRange(0, int(box->texts.size()) - 1);
    return *this;
}
ITextSpinButton& ITextSpinButton::removeAll() {
    TextSpinBox* box = textSpin(this);
    // Cleared before the range shrinks, so an observer told of the return to 0 already finds the
    // list empty.
    box->texts.clear();
    box->setRange(0, -1);
    return *this;
}
unsigned long ITextSpinButton::numberOfItems() const {
    return textSpin(this)->texts.size();
}
std::vector<IString> ITextSpinButton::items() const {
    std::vector<IString> out;
    for (const QString& t : textSpin(this)->texts) out.push_back(kestrune::ui::fromQString(t));
    return out;
}
ITextSpinButton& ITextSpinButton::spinTo(unsigned long index) {
    // An index past the end is ignored rather than cut to the last item.
    if (index < numberOfItems()) textSpin(this)->setValue(int(index));
    return *this;
}
// Also 0 for an empty list; numberOfItems() tells the two cases apart.
unsigned long ITextSpinButton::valueIndex() const {
    return (unsigned long)textSpin(this)->value();
}
IString ITextSpinButton::value() const {
    unsigned long i = valueIndex();
    return i < numberOfItems() ? kestrune::ui::fromQString(textSpin(this)->texts[i]) : IString();
}
ITextSpinButton& ITextSpinButton::setLimit(unsigned long characters) {
    limitTo(textSpin(this), characters);
    return *this;
}
