/*
 * Draws a level as coloured segments on black. The setters store the new state and request a
 * repaint, and the nested painter reads that state back from the bar when the paint event comes.
 */
#include "views/ILevelBar.hpp"

#include "platform/ui/IGraphicContext.hpp"
#include "platform/ui/IPaintHandler.hpp"
#include "views/MixerModel.hpp"

// The window toolkit paints into a back buffer and shows it whole, so no partly drawn
// bar is ever seen.
class ILevelBar::Painter : public IPaintHandler {
  public:
    explicit Painter(ILevelBar& bar) : m_bar(bar) {}

  protected:
    bool paintWindow(IPaintEvent& event) override {
        IGraphicContext& gc = event.graphicContext();
        const ISize size = m_bar.size();
        // Below zero nothing is drawn, not even the black ground, yet the event counts as handled.
        if (m_bar.value() < 0) return true;
        gc.fillRectangle(IRectangle(IPoint(0, 0), size), IColor::black);
        for (const LevelSegmentStruct& segment :
             levelBarSegments(m_bar.value(), size.height(), m_bar.isLit()))
            gc.fillRectangle(IRectangle(0, segment.bottom, size.width(), segment.top),
                             segment.color);
        return true;
    }

  private:
    ILevelBar& m_bar;
};

ILevelBar::ILevelBar(unsigned long id, IWindow* parent, IWindow* owner)
    : ICanvas(id, parent, owner), m_value(kLevelBarStart) {
    m_painter = std::make_unique<Painter>(*this);
    m_painter->handleEventsFor(this);
}

// The painter is detached while the canvas and the painter both still exist.
ILevelBar::~ILevelBar() {
    m_painter->stopHandlingEventsFor(this);
}

void ILevelBar::setValue(int value) {
    if (value == m_value) return;
    m_value = value;
    refresh();
}

// The bar is enabled or disabled as a window too, not just recoloured.
void ILevelBar::setLit(bool enabled) {
    if (enabled == m_lit) return;
    m_lit = enabled;
    enable(enabled);
    refresh();
}
