/*
 * Puts a QDial behind the library's slider interface. Setters pass their work through postToGui to
 * the dial, and the dial's valueChanged signal is the one path back: it updates the stored value,
 * then tells the handlers and the observers.
 */
#include "platform/ui/ICircularSlider.hpp"

#include <QDial>
#include <QPainter>

#include <algorithm>

#include "platform/ui/ISliderArmHandler.hpp"
#include "platform/ui/qt/ControlSupport.hpp"

const IString ICircularSlider::valueChangedId = "ICircularSlider::valueChanged";
const ICircularSlider::Style ICircularSlider::visible(0x0001);
const ICircularSlider::Style ICircularSlider::noNumber(0x0002);

namespace {

class NumberDial : public QDial {
  public:
    NumberDial(QWidget* parent, bool showNumber) : QDial(parent), m_showNumber(showNumber) {}

  protected:
    void paintEvent(QPaintEvent* event) override {
        // The number goes on after the dial has painted itself, or the dial would cover it.
        QDial::paintEvent(event);
        if (!m_showNumber) return;
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, QString::number(value()));
    }

  private:
    bool m_showNumber;
};

QDial* dial(const IWindow* w) {
    return kestrune::ui::widgetOf<QDial>(w);
}

}  // namespace

ICircularSlider::ICircularSlider(unsigned long id, IWindow* parent, IWindow* owner,
                                 const IRectangle& rect, const Style& style)
    : IWindow(id, parent, owner) {
    auto* d =
        new NumberDial(kestrune::ui::WindowCore::parentWidgetOf(parent), !style.has(noNumber));
    d->setRange(int(m_low), int(m_high));
    d->setWrapping(false);
    d->setNotchesVisible(true);
    core().attachWidget(d);
    QObject::connect(d, &QDial::valueChanged, [this](int v) {
        // Stored first, so value() already gives the new number to the handlers and observers
        // called below.
        m_value = v;
        IEventData data(static_cast<unsigned long>(v));
        if (kestrune::ui::sendControlEvent(*this, ISliderArmHandler::positionChangedEventId, data))
            notifyObservers(valueChangedId, data);
    });
    if (!rect.isEmpty()) moveSizeTo(rect);
    kestrune::ui::showAsChild(d, style.has(visible));
}

ICircularSlider::~ICircularSlider() = default;

ICircularSlider& ICircularSlider::setArmRange(long low, long high) {
    // Ends given in reverse are put in order: (50, 10) becomes 10 to 50. The fields and the dial
    // both get the ordered pair.
    if (high < low) std::swap(low, high);
    m_low = low;
    m_high = high;
    postToGui([this, low, high] {
        // The dial brings its value into the new range and reports the change itself.
        if (QDial* d = dial(this)) d->setRange(int(low), int(high));
    });
    return *this;
}

ICircularSlider& ICircularSlider::setValue(long value) {
    postToGui([this, value] {
        if (QDial* d = dial(this)) d->setValue(int(value));
    });
    return *this;
}

ICircularSlider& ICircularSlider::setRotationIncrement(unsigned long increment) {
    postToGui([this, increment] {
        // A step of 0 would leave the arrow keys without effect, so 0 becomes 1.
        if (QDial* d = dial(this)) d->setSingleStep(int(std::max(1ul, increment)));
    });
    return *this;
}
