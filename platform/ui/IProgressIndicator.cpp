/*
 * Shows a scale of ticks, counted from 0, as a Qt progress bar without text. The tick count and
 * the arm's place are atomics changed in the calling thread, so the getters answer at once, and
 * the bar follows through calls posted to the GUI thread. attachToFrame works on the widgets
 * directly and needs the frame to have its box layout already.
 */
#include "platform/ui/IProgressIndicator.hpp"

#include <QBoxLayout>
#include <QProgressBar>

#include <algorithm>

#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/qt/ControlSupport.hpp"

namespace {
QProgressBar* bar(const IWindow* w) {
    return kestrune::ui::widgetOf<QProgressBar>(w);
}
}  // namespace

IProgressIndicator::IProgressIndicator(unsigned long id, IWindow* parent, IWindow* owner,
                                       const IRectangle& rect, unsigned long numberOfTicks,
                                       unsigned long tickSpacing)
    : IWindow(id, parent, owner), m_ticks(std::max(1ul, numberOfTicks)) {
    auto* progress = new QProgressBar(kestrune::ui::WindowCore::parentWidgetOf(parent));
    progress->setTextVisible(false);
    // The range ends at the last tick, so 50 ticks run from 0 to 49.
    progress->setRange(0, int(m_ticks - 1));
    progress->setValue(0);
    core().attachWidget(progress);
    (void)tickSpacing;  // the bar is drawn without tick marks
    if (!rect.isEmpty()) moveSizeTo(rect);
    kestrune::ui::showAsChild(progress);
}

IProgressIndicator::~IProgressIndicator() = default;

IProgressIndicator& IProgressIndicator::setTicks(unsigned long numberOfTicks,
                                                 unsigned long tickSpacing) {
    (void)tickSpacing;
    // At least one tick, as ticks - 1 on an unsigned zero would wrap to a huge number.
    unsigned long ticks = std::max(1ul, numberOfTicks);
    m_ticks = ticks;
    m_arm = std::min(m_arm.load(), ticks - 1);
    postToGui([this, ticks] {
        if (QProgressBar* b = bar(this)) b->setRange(0, int(ticks - 1));
    });
    return *this;
}

IProgressIndicator& IProgressIndicator::moveArmToTick(unsigned long tick) {
    // m_ticks is never below 1, so the subtraction cannot wrap; with 50 ticks, a tick of 70
    // becomes 49.
    tick = std::min(tick, m_ticks.load() - 1);
    m_arm = tick;
    postToGui([this, tick] {
        if (QProgressBar* b = bar(this)) b->setValue(int(tick));
    });
    return *this;
}

IProgressIndicator& IProgressIndicator::attachToFrame(IFrameWindow& frame,
                                                      unsigned long thickness) {
    QWidget* frameWidget = frame.core().widget();
    QWidget* w = core().widget();
    if (!frameWidget || !w) return *this;
    auto* layout = qobject_cast<QBoxLayout*>(frameWidget->layout());
    if (!layout) return *this;
    if (w->parentWidget() != frameWidget) w->setParent(frameWidget);
    w->setFixedHeight(int(thickness));
    layout->addWidget(w);
    // setParent hides a widget, so the bar must be shown again after the move.
    w->show();
    return *this;
}
