/*
 * Paints a wave as connected lines and turns mouse actions into a selection, a play position and
 * playback. The nested handlers pass pixel positions to the display, which leaves the arithmetic
 * to m_model and the sound to m_voices. Painting also tells the model the current size and updates
 * its scale, so the mouse works with the scale of the last repaint. A drag or click changes the
 * model first, then requests a repaint, and last informs the owner.
 */
#include "audio/IWaveDisplay.hpp"

#include <algorithm>

#include "platform/ui/IGraphicContext.hpp"
#include "platform/ui/IMouseHandler.hpp"
#include "platform/ui/IPaintHandler.hpp"

namespace {

const IColor kSelectionColor(IColor::red);
const IColor kPositionColor(IColor::red);

void drawTrace(IGraphicContext& context, const SampleStruct& sample, int width,
               const WaveLane& lane) {
    // Each line joins a point to the one before it, so five points give four lines and fewer than
    // two draw nothing.
    const std::vector<WavePoint> points = tracePoints(sample, width, lane);
    for (std::size_t i = 1; i < points.size(); ++i)
        context.drawLine(IPoint(points[i - 1].x, points[i - 1].y),
                         IPoint(points[i].x, points[i].y));
}

}  // namespace

// The paint and the mouse of the display.
class IWaveDisplay::Handlers {
  public:
    explicit Handlers(IWaveDisplay& display) : m_paint(display), m_mouse(display) {
        m_paint.handleEventsFor(&display);
        m_mouse.handleEventsFor(&display);
    }

  private:
    class Paint : public IPaintHandler {
      public:
        explicit Paint(IWaveDisplay& display) : m_display(display) {}

      protected:
        bool paintWindow(IPaintEvent& event) override {
            m_display.paint(event.graphicContext());
            return true;
        }

      private:
        IWaveDisplay& m_display;
    };
    // Every button selects, sets the position and plays.
    class Mouse : public IMouseHandler {
      public:
        explicit Mouse(IWaveDisplay& display) : m_display(display) {}

      protected:
        bool mouseClicked(IMouseClickEvent& event) override {
            const int x = event.mousePosition().x();
            switch (event.mouseAction()) {
                case IMouseClickEvent::down:
                    m_display.pressed(x);
                    break;
                case IMouseClickEvent::up:
                    m_display.m_model.release();
                    break;
                case IMouseClickEvent::click:
                    m_display.clicked(x);
                    break;
                case IMouseClickEvent::doubleClick:
                    m_display.doubleClicked();
                    break;
            }
            return true;
        }
        bool mouseMoved(IMouseEvent& event) override {
            // Without a drag in progress the move is left to the default handling; during one it
            // is consumed.
            if (!m_display.m_model.dragging()) return false;
            m_display.moved(event.mousePosition().x());
            return true;
        }

      private:
        IWaveDisplay& m_display;
    };
    Paint m_paint;
    Mouse m_mouse;
};

IWaveDisplay::IWaveDisplay(unsigned long id, IWindow* parent, IWindow* owner,
                           const IRectangle& rect)
    : ICanvas(id, parent, owner, rect), m_waveform(IColor::green) {
    setBackgroundColor(IColor::black);
    m_handlers = std::make_unique<Handlers>(*this);
}

IWaveDisplay::~IWaveDisplay() = default;

// Both halves must hold the same wave: paint asks the model whether there is a trace, but reads
// the samples through the voices.
IWaveDisplay& IWaveDisplay::setWave(WaveStruct* wave) {
    m_voices.setWave(wave);
    m_model.setWave(wave);
    return *this;
}

IWaveDisplay& IWaveDisplay::setWaveformColor(const IColor& color) {
    m_waveform = color;
    return *this;
}

void IWaveDisplay::paint(IGraphicContext& context) {
    const ISize size = this->size();
    context.fillRectangle(IRectangle(0, 0, size.width(), size.height()), backgroundColor());
    m_model.setSize(size.width(), size.height());
    m_model.updateScale();
    // Leaves only after the background is filled and the size stored, so a display without a wave
    // is still cleared.
    if (!m_model.hasTrace()) return;
    if (m_model.hasSelection()) {
        // A drag to the left puts the second pixel before the first, so the two are sorted. Pixels
        // 80 and 20 fill from 20 to 81; the added 1 keeps a selection of a single pixel visible.
        const int from = std::min(m_model.selectionFirstPixel(), m_model.selectionSecondPixel());
        const int to = std::max(m_model.selectionFirstPixel(), m_model.selectionSecondPixel());
        context.fillRectangle(IRectangle(from, 0, to + 1, size.height()), kSelectionColor);
    }
    const WaveStruct& wave = *m_voices.wave();
    const WaveLanes lanes = m_model.lanes();
    context.setPenColor(m_waveform);
    // The left sample is used without a test of its own and relies on hasTrace above. The right
    // one is tested separately, as a stereo wave may lack its data.
    drawTrace(context, *wave.left->sample(), size.width(), lanes.left);
    if (wave.isStereo() && wave.right->sample() && wave.right->sample()->data)
        drawTrace(context, *wave.right->sample(), size.width(), lanes.right);
    if (m_model.positionLineShown()) {
        context.setPenColor(kPositionColor);
        context.drawLine(IPoint(m_model.positionPixel(), size.height() - 1),
                         IPoint(m_model.positionPixel(), 0));
    }
}

void IWaveDisplay::pressed(int x) {
    m_model.press(x);
}

void IWaveDisplay::moved(int x) {
    const int command = m_model.move(x);
    refresh();
    tell(command);
}

void IWaveDisplay::clicked(int x) {
    const int command = m_model.click(x);
    // Must follow the model's click, which works out the new position that the voices receive
    // here.
    m_voices.setPosition(static_cast<std::uint32_t>(m_model.position()));
    refresh();
    tell(command);
}

// Needs no pixel: playback starts at the position the model already holds.
void IWaveDisplay::doubleClicked() {
    if (!m_voices.wave()) return;
    m_voices.playFrom(m_model.position());
}

// Zero means that nothing changed that the owner should know about. Without an owner the command
// is dropped.
void IWaveDisplay::tell(int command) {
    if (command == 0) return;
    if (IWindow* editor = owner())
        editor->sendEvent(IWindow::command, IEventData(static_cast<unsigned long>(command)));
}
