/*
 * Paints the bars overview in two controls, each through a nested Painter attached in the
 * constructor and detached in the destructor. Ruler and canvas derive x from the same origin and
 * bar width, which keeps the boxes under their bar numbers. setSpans swaps the list and asks for a
 * repaint, in which the canvas's painter reads it back through spans.
 */
#include "views/IBarsCanvas.hpp"

#include "platform/ui/IGraphicContext.hpp"
#include "platform/ui/IPaintHandler.hpp"

namespace {

constexpr int kBoxCornerX = 5;
constexpr int kBoxCornerY = 7;
constexpr int kLabelIndent = 2;
constexpr int kLabelRise = 2;
constexpr int kTickHeight = 6;

// Bars count from 1: bar 1 starts at kBarsOrigin, bar 3 two bar widths further right.
int barLeft(int bar) {
    return kBarsOrigin + kBarsPixelsPerBar * (bar - 1);
}

}  // namespace

class IBarsRuler::Painter : public IPaintHandler {
  public:
    explicit Painter(IBarsRuler& ruler) : m_ruler(ruler) {}

  protected:
    bool paintWindow(IPaintEvent& event) override {
        IGraphicContext& gc = event.graphicContext();
        const int right = event.rect().right();
        const int top = event.rect().top();
        gc.fillRectangle(event.rect(), IColor::paleGray);
        // y grows upward from the bottom edge, so top - 3 lies just below the upper edge.
        gc.setPenColor(IColor::white).drawLine(IPoint(1, top - 3), IPoint(right, top - 3));
        int bar = 1;
        // Starts at the origin whatever part is being painted, because the bar number is counted
        // along with x.
        for (int x = kBarsOrigin; x <= right; x += kBarsPixelsPerBar, ++bar) {
            gc.setPenColor(IColor::black).drawText(IString(bar), IPoint(x + 3, 8));
            // Starts at 1 since beat 0 falls on the bar's own edge; 4 beats give three ticks.
            for (int beat = 1; beat < m_ruler.beatsPerBar(); ++beat) {
                const int at = x + beat * kBarsPixelsPerBeat;
                gc.setPenColor(IColor::black).drawLine(IPoint(at, 1), IPoint(at, kTickHeight));
                gc.setPenColor(IColor::white)
                    .drawLine(IPoint(at + 1, 1), IPoint(at + 1, kTickHeight));
            }
            // The line closes the bar on its right, so bar 1 has none at its left. The white line
            // one pixel further on gives it an engraved look.
            const int line = x + kBarsPixelsPerBar;
            gc.setPenColor(IColor::black).drawLine(IPoint(line, 1), IPoint(line, top - 3));
            gc.setPenColor(IColor::white).drawLine(IPoint(line + 1, 1), IPoint(line + 1, top - 3));
        }
        return true;
    }

  private:
    IBarsRuler& m_ruler;
};

IBarsRuler::IBarsRuler(unsigned long id, IWindow* parent, IWindow* owner)
    : ICanvas(id, parent, owner) {
    setBackgroundColor(IColor::paleGray);
    // A starting size only; IBarsWindow sets the real one with each layout.
    setMinimumSize(ISize(1400, kBarsRulerHeight));
    m_painter = std::make_unique<Painter>(*this);
    m_painter->handleEventsFor(this);
}

IBarsRuler::~IBarsRuler() {
    // Detached before the member is destroyed, so no paint event reaches a freed painter.
    m_painter->stopHandlingEventsFor(this);
}

class IBarsCanvas::Painter : public IPaintHandler {
  public:
    explicit Painter(IBarsCanvas& canvas) : m_canvas(canvas) {}

  protected:
    bool paintWindow(IPaintEvent& event) override {
        IGraphicContext& gc = event.graphicContext();
        gc.fillRectangle(event.rect(), IColor::white);
        gc.setFont(IFont("WarpSans Bold", 9));
        // Rows are stacked downward from the top gap, one kBarsRowPitch lower for each span.
        int top = m_canvas.size().height() - kBarsTopGap;
        int k = 1;
        for (const BarSpanStruct& span : m_canvas.spans()) {
            gc.setFillColor(IColor::paleGray).setPenColor(IColor::darkGray);
            // lastBar + 1 puts the right edge at the end of the last bar; a span from 2 to 2 is
            // one bar wide, not zero.
            gc.drawRoundedRectangle(IRectangle(barLeft(span.firstBar), top - kBarsBoxHeight,
                                               barLeft(span.lastBar + 1), top),
                                    kBoxCornerX, kBoxCornerY);
            // The number is the span's place in the list, counted from 1.
            gc.drawText(
                IString("Track ") + IString(k++),
                IPoint(barLeft(span.firstBar) + kLabelIndent, top - kBarsBoxHeight + kLabelRise));
            top -= kBarsRowPitch;
        }
        return true;
    }

  private:
    IBarsCanvas& m_canvas;
};

IBarsCanvas::IBarsCanvas(unsigned long id, IWindow* parent, IWindow* owner)
    : ICanvas(id, parent, owner) {
    setBackgroundColor(IColor::white);
    setMinimumSize(ISize(1400, 350));
    m_painter = std::make_unique<Painter>(*this);
    m_painter->handleEventsFor(this);
}

IBarsCanvas::~IBarsCanvas() {
    m_painter->stopHandlingEventsFor(this);
}

void IBarsCanvas::setSpans(std::vector<BarSpanStruct> spans) {
    m_spans = std::move(spans);
    refresh();
}
