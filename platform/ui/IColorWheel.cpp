/*
 * Draws a hue and saturation disc with a brightness bar and turns mouse positions into colours.
 * WheelWidget keeps the colour both as a packed number and as hue, saturation and value; the
 * markers are drawn from the latter. A mouse pick runs through pick() to the callback, which tells
 * the owner and then the observers, whereas setRgb() changes the same state without the callback.
 * Painting and picking share the same geometry methods, so a change there moves both together.
 */
#include "platform/ui/IColorWheel.hpp"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ui/qt/ControlSupport.hpp"
#include "platform/ui/qt/QtGeometry.hpp"

const IString IColorWheel::colorPickedId = "IColorWheel::colorPicked";

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr int edge = 5;
constexpr int barWidth = 20;

class WheelWidget : public QWidget {
  public:
    WheelWidget(QWidget* parent, std::function<void(unsigned long)> onPick)
        : QWidget(parent), m_onPick(std::move(onPick)) {
        setFocusPolicy(Qt::ClickFocus);
    }

    unsigned long rgb() const { return m_rgb; }
    // A grey has saturation 0, so its marker sits at the centre of the disc whatever hue is kept.
    void setRgb(unsigned long rgb) {
        m_rgb = rgb & 0xFFFFFF;
        QColor c = QColor::fromRgb(QRgb(m_rgb));
        // A grey has no hue: the disc keeps the last one.
        if (c.hsvHueF() >= 0) m_hue = c.hsvHueF();
        m_saturation = c.hsvSaturationF();
        m_value = c.valueF();
        update();
    }

    // Geometry in Qt's coordinates.
    int radius() const { return std::max(1, std::min(height() - 2 * edge, width() - 40) / 2); }
    // The disc stands against the left margin, and radius() leaves 40 pixels of width for the bar
    // and the gaps. At 225 by 175 the radius is 82, the centre is (87, 87), the disc ends at x 169
    // and the bar starts at x 200.
    QPointF centre() const { return QPointF(edge + radius(), height() / 2); }
    QRect bar() const {
        return QRect(width() - edge - barWidth, edge, barWidth, height() - 2 * edge);
    }

    // Hue runs anticlockwise from the right; the sine is negated because Qt's y grows downwards.
    // With centre (87, 87) and radius 82, hue 0.25 at full saturation gives (87, 5). pick() is the
    // inverse and must keep the same direction.
    QPoint pointOf(double hue, double saturation) const {
        double a = hue * 2 * pi;
        QPointF p = centre() + QPointF(std::cos(a), -std::sin(a)) * (saturation * radius());
        return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
    }
    // Full brightness is the top row and 0 the bottom one; height - 1 keeps 0 inside the bar. For
    // a bar 165 high from y 5, 1 gives 5 and 0 gives 169.
    QPoint pointOfValue(double value) const {
        QRect b = bar();
        return QPoint(b.center().x(), b.top() + int(std::lround((1 - value) * (b.height() - 1))));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        // The disc is costly to compute pixel by pixel, so it is kept and made again only when the
        // radius has changed.
        if (m_disc.size() != QSize(2 * radius() + 1, 2 * radius() + 1)) makeDisc();
        QPointF c = centre();
        painter.drawImage(QPointF(c.x() - radius(), c.y() - radius()), m_disc);
        QRect b = bar();
        QLinearGradient shade(b.topLeft(), b.bottomLeft());
        shade.setColorAt(0, QColor::fromHsvF(m_hue, m_saturation, 1));
        shade.setColorAt(1, Qt::black);
        painter.fillRect(b, shade);
        painter.setPen(Qt::black);
        // Qt's outline reaches one pixel past the rectangle's right and bottom, hence the
        // shrinking.
        painter.drawRect(b.adjusted(0, 0, -1, -1));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_value > 0.5 ? Qt::black : Qt::white, 2));
        painter.drawEllipse(pointOf(m_hue, m_saturation), 4, 4);
        int y = pointOfValue(m_value).y();
        // A black line over a wider white one stays visible at both the bright and the black end
        // of the bar.
        painter.setPen(QPen(Qt::white, 3));
        painter.drawLine(b.left() - 3, y, b.right() + 3, y);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(b.left() - 3, y, b.right() + 3, y);
    }
    void mousePressEvent(QMouseEvent* event) override {
        QPoint p = event->position().toPoint();
        // The press decides which part is being set, and it holds until release, so a drag that
        // strays off the bar still changes brightness. The bar's target is a little larger than
        // its picture; a press anywhere else counts as the disc, even outside the circle.
        m_dragging = bar().adjusted(-4, -edge, 4, edge).contains(p) ? Drag::value : Drag::disc;
        pick(p);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_dragging != Drag::none && (event->buttons() & Qt::LeftButton))
            pick(event->position().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent*) override { m_dragging = Drag::none; }

  private:
    enum class Drag { none, disc, value };

    void pick(const QPoint& p) {
        if (m_dragging == Drag::value) {
            QRect b = bar();
            // A pointer above or below the bar gives full brightness or black.
            m_value =
                std::clamp(1.0 - double(p.y() - b.top()) / std::max(1, b.height() - 1), 0.0, 1.0);
        } else {
            QPointF d = QPointF(p) - centre();
            // Whole degrees and whole pixels: a click hits the pure colours and white.
            double degrees = std::round(std::atan2(-d.y(), d.x()) * 180 / pi);
            // atan2 answers -180 to 180 degrees; this folds it into 0 up to but not including 1.
            // For instance -90 becomes 270, hue 0.75, and 360 becomes 0.
            m_hue = std::fmod(degrees + 360, 360) / 360;
            // Points beyond the rim count as full saturation.
            m_saturation = std::min(1.0, std::round(std::hypot(d.x(), d.y())) / radius());
        }
        // The mask drops the alpha byte that rgb() sets. Hue and saturation stay as picked rather
        // than being read back from the number, so dragging the brightness to black and up again
        // keeps the colour.
        m_rgb = QColor::fromHsvF(m_hue, m_saturation, m_value).rgb() & 0xFFFFFF;
        update();
        // Called last, so color() already answers the new colour inside the callback.
        m_onPick(m_rgb);
    }

    void makeDisc() {
        int r = radius();
        // The odd size gives the disc a centre pixel; corners outside the circle stay transparent
        // and show the window's background.
        m_disc = QImage(2 * r + 1, 2 * r + 1, QImage::Format_ARGB32);
        m_disc.fill(Qt::transparent);
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x) {
                double distance = std::hypot(x, y);
                if (distance > r) continue;
                double angle = std::atan2(-double(y), double(x));
                if (angle < 0) angle += 2 * pi;
                m_disc.setPixelColor(
                    x + r, y + r,
                    QColor::fromHsvF(std::fmod(angle / (2 * pi), 1.0), distance / r, 1));
            }
    }

    std::function<void(unsigned long)> m_onPick;
    unsigned long m_rgb = 0;
    double m_hue = 0, m_saturation = 0, m_value = 0;
    Drag m_dragging = Drag::none;
    QImage m_disc;
};

WheelWidget* wheel(const IWindow* w) {
    return kestrune::ui::widgetOf<WheelWidget>(w);
}

}  // namespace

IColorWheel::IColorWheel(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect)
    : IWindow(id, parent, owner) {
    auto* w = new WheelWidget(kestrune::ui::WindowCore::parentWidgetOf(parent),
                              [this](unsigned long rgb) {
                                  // The owner gets its event before the observers are notified.
                                  // The member is called through this because the constructor's
                                  // parameter has the same name.
                                  if (IWindow* o = this->owner())
                                      o->sendEvent(colorPickedEvent, rgb);
                                  notifyObservers(colorPickedId, rgb);
                              });
    w->setMinimumSize(kestrune::ui::toQtSize(defaultSize));
    w->resize(kestrune::ui::toQtSize(defaultSize));
    core().attachWidget(w);
    kestrune::ui::takeParentBackground(*this, parent);
    // Takes the set-colour message and answers true; for anything else it answers false.
    core().setDefaultProcessing([this](IEvent& event) {
        if (event.type() != IEvent::posted || event.eventId() != setColorEvent) return false;
        setColor(event.parameter1().asUnsignedLong());
        return true;
    });
    if (!rect.isEmpty()) moveSizeTo(rect);
    kestrune::ui::showAsChild(w);
}

IColorWheel::~IColorWheel() = default;

IColorWheel& IColorWheel::setColor(unsigned long rgb) {
    postToGui([this, rgb] {
        if (WheelWidget* w = wheel(this)) w->setRgb(rgb);
    });
    return *this;
}

unsigned long IColorWheel::color() const {
    WheelWidget* w = wheel(this);
    return w ? w->rgb() : 0;
}

IPoint IColorWheel::pointOfColor(unsigned long rgb) const {
    WheelWidget* w = wheel(this);
    if (!w) return IPoint();
    QColor c = QColor::fromRgb(QRgb(rgb & 0xFFFFFF));
    // Qt gives a grey the hue -1, raised here to 0; with saturation 0 the result is the centre
    // anyway.
    QPoint p = w->pointOf(std::max(0.0, double(c.hsvHueF())), c.hsvSaturationF());
    return kestrune::ui::fromQtPoint(p, w->height());
}

IPoint IColorWheel::pointOfBrightness(int brightness) const {
    WheelWidget* w = wheel(this);
    if (!w) return IPoint();
    QPoint p = w->pointOfValue(std::clamp(brightness, 0, 255) / 255.0);
    return kestrune::ui::fromQtPoint(p, w->height());
}
