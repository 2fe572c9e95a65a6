/*
 * Puts a QSlider behind ISlider by turning a tick count into a range that starts at 0. Changes to
 * the widget are posted to the GUI thread, and Qt's valueChanged signal is the one path by which a
 * new arm position is stored and reported, whoever caused it. The tick count and the arm are
 * atomics, so reading them needs no widget.
 */
#include "platform/ui/ISlider.hpp"

#include <QSlider>

#include <algorithm>

#include "platform/ui/ISliderArmHandler.hpp"
#include "platform/ui/qt/ControlSupport.hpp"

const IString ISlider::positionChangedId = "ISlider::positionChanged";

namespace {

QSlider* slider(const IWindow* w) {
    return kestrune::ui::widgetOf<QSlider>(w);
}

// Marks every tick while they are few, about sixteen marks when they are many.
void applyTicks(QSlider* s, unsigned long ticks) {
    // The count must be at least 1, or ticks - 1 would wrap around. 65 ticks give the range 0 to
    // 64, a mark at each 4th tick and a page step of 8.
    s->setRange(0, int(ticks - 1));
    s->setTickInterval(ticks <= 33 ? 1 : int((ticks - 1) / 16));
    s->setPageStep(std::max(1, int(ticks / 8)));
}

}  // namespace

ISlider::ISlider(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                 unsigned long numberOfTicks, unsigned long tickSpacing, Orientation orientation)
    : IWindow(id, parent, owner), m_ticks(std::max(1ul, numberOfTicks)) {
    (void)tickSpacing;
    auto* s = new QSlider(orientation == horizontal ? Qt::Horizontal : Qt::Vertical,
                          kestrune::ui::WindowCore::parentWidgetOf(parent));
    s->setTickPosition(QSlider::TicksBelow);
    applyTicks(s, m_ticks);
    core().attachWidget(s);
    QObject::connect(s, &QSlider::valueChanged, [this](int value) {
        // Stored before the event goes out, so a handler that asks for armTickOffset gets the new
        // tick. Observers hear of it only if sendControlEvent returns true.
        m_arm = unsigned(value);
        if (kestrune::ui::sendControlEvent(*this, ISliderArmHandler::positionChangedEventId,
                                           unsigned(value)))
            notifyObservers(positionChangedId, unsigned(value));
    });
    if (!rect.isEmpty()) moveSizeTo(rect);
    kestrune::ui::showAsChild(s);
}

ISlider::~ISlider() = default;

ISlider& ISlider::setTicks(unsigned long numberOfTicks) {
    unsigned long ticks = std::max(1ul, numberOfTicks);
    m_ticks = ticks;
    // When the new range ends below the arm, Qt pulls the value back and emits valueChanged, so
    // m_arm follows: going from 65 ticks to 10 moves an arm on 40 to 9.
    postToGui([this, ticks] {
        if (QSlider* s = slider(this)) applyTicks(s, ticks);
    });
    return *this;
}

ISlider& ISlider::moveArmToTick(unsigned long tick) {
    postToGui([this, tick] {
        if (QSlider* s = slider(this))
            s->setValue(int(std::min<unsigned long>(tick, unsigned(s->maximum()))));
    });
    return *this;
}
