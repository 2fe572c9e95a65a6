// The split canvas, the view port and the info area.

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>

#include <map>

#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IInfoArea.hpp"
#include "platform/ui/ISplitCanvas.hpp"
#include "platform/ui/IViewPort.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace {

// A splitter that shares out its length by percentage and does so again whenever it is resized or
// shown. A bar dragged by the user therefore keeps its place until the next of these.
class SplitWidget : public QSplitter {
  public:
    using QSplitter::QSplitter;
    // Keyed by the pane's widget, so a share stays with its pane whatever its position in the
    // splitter.
    std::map<QWidget*, int> percentages;

    // Turns percentages into pixels along the splitter's direction. At 600 wide, shares of 30 and
    // 70 give 180 and 420; if the first pane has a minimum of 200, it asks for 200. The sizes need
    // not add up to the total, because setSizes spreads any surplus or shortage over the panes.
    void apply() {
        int total = orientation() == Qt::Horizontal ? width() : height();
        // Before the first layout there may be no length to share out.
        if (total <= 0) return;
        QList<int> sizes;
        for (int i = 0; i < count(); ++i) {
            QWidget* w = widget(i);
            auto found = percentages.find(w);
            // A pane without a percentage gets an equal part: 50 with two panes, 33 with three.
            int share = found == percentages.end() ? 100 / count() : found->second;
            int minimum = orientation() == Qt::Horizontal ? w->minimumWidth() : w->minimumHeight();
            sizes << std::max(total * share / 100, minimum);
        }
        setSizes(sizes);
    }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        // The base class does its own layout first, so that the percentages have the last word.
        QSplitter::resizeEvent(event);
        apply();
    }
    void showEvent(QShowEvent* event) override {
        QSplitter::showEvent(event);
        apply();
    }
};

// The cast is unchecked: pass a split canvas, whose constructor attaches a SplitWidget.
SplitWidget* splitter(const IWindow* w) {
    return static_cast<SplitWidget*>(w->core().widget());
}

}  // namespace

ISplitCanvas::ISplitCanvas(unsigned long id, IWindow* parent, IWindow* owner,
                           Orientation orientation)
    : IWindow(id, parent, owner) {
    // A vertical split bar puts the panes side by side.
    auto* split = new SplitWidget(orientation == verticalSplit ? Qt::Horizontal : Qt::Vertical,
                                  kestrune::ui::WindowCore::parentWidgetOf(parent));
    split->setChildrenCollapsible(false);
    core().attachWidget(split);
}

ISplitCanvas::~ISplitCanvas() = default;

// Records the share, cut to 0 to 100, without moving anything; it shows after applyPercentages()
// or the next resize or show. A null pane or one without a widget is ignored.
ISplitCanvas& ISplitCanvas::setSplitWindowPercentage(IWindow* pane, int percent) {
    if (pane && pane->core().widget())
        splitter(this)->percentages[pane->core().widget()] = std::clamp(percent, 0, 100);
    return *this;
}

// Gives 0 both for a pane set to 0 and for one with no percentage recorded.
int ISplitCanvas::splitWindowPercentage(IWindow* pane) const {
    auto& map = splitter(this)->percentages;
    auto found = pane ? map.find(pane->core().widget()) : map.end();
    return found == map.end() ? 0 : found->second;
}

ISplitCanvas& ISplitCanvas::applyPercentages() {
    splitter(this)->apply();
    return *this;
}

IViewPort::IViewPort(unsigned long id, IWindow* parent, IWindow* owner)
    : IWindow(id, parent, owner) {
    auto* area = new QScrollArea(kestrune::ui::WindowCore::parentWidgetOf(parent));
    // Makes Qt stretch the view window to the view port; without this it would keep its own size.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    core().attachWidget(area);
}

IViewPort::~IViewPort() {
    // The view window is its owner's: hand it back before the scroll area goes (the
    // view window may be gone already; the area then holds none).
    if (auto* area = static_cast<QScrollArea*>(core().widget())) area->takeWidget();
}

IViewPort& IViewPort::setViewWindow(IWindow* child) {
    auto* area = static_cast<QScrollArea*>(core().widget());
    // The old view window has to be taken out first, because setWidget deletes the widget it
    // replaces. A null child just leaves the view port empty.
    if (m_view && area->widget() == m_view->core().widget()) area->takeWidget();
    m_view = child;
    if (child && child->core().widget()) area->setWidget(child->core().widget());
    return *this;
}

// Measures the inner viewport, so the space taken by scroll bars is not counted.
ISize IViewPort::viewPortSize() const {
    auto* area = static_cast<QScrollArea*>(core().widget());
    return kestrune::ui::fromQtSize(area->viewport()->size());
}

ISize IViewPort::viewWindowSize() const {
    auto* area = static_cast<QScrollArea*>(core().widget());
    return area->widget() ? kestrune::ui::fromQtSize(area->widget()->size()) : ISize();
}

// Scrolled 100 down over a view 500 high, with a viewport 200 high, view->y() is -100 and the Qt
// rectangle runs from 100 to 300. Counted from the bottom, that is 200 to 400.
IRectangle IViewPort::shownRectangle() const {
    auto* area = static_cast<QScrollArea*>(core().widget());
    QWidget* view = area ? area->widget() : nullptr;
    if (!view) return IRectangle();
    // The view window stands at minus the scroll offsets inside the area's viewport.
    const QRect shown(-view->x(), -view->y(), area->viewport()->width(),
                      area->viewport()->height());
    return kestrune::ui::fromQtRect(shown.intersected(view->rect()), view->height());
}

// The frame is both parent and owner and must not be null. The label is attached before
// addExtension, so the frame receives a window that already has its widget.
IInfoArea::IInfoArea(IFrameWindow* frame, unsigned long id) : IWindow(id, frame, frame) {
    auto* label = new QLabel(frame->core().childParent());
    label->setAutoFillBackground(true);
    label->setContentsMargins(4, 1, 4, 1);
    core().attachWidget(label);
    frame->addExtension(this, IFrameWindow::belowClient);
}

IInfoArea::~IInfoArea() = default;

IInfoArea& IInfoArea::setText(const IString& text) {
    // The text is captured by value, since the work may run after the caller's string has gone.
    postToGui([this, text] {
        if (auto* label = static_cast<QLabel*>(core().widget()))
            label->setText(kestrune::ui::toQString(text));
    });
    return *this;
}

IString IInfoArea::text() const {
    auto* label = static_cast<QLabel*>(core().widget());
    return label ? kestrune::ui::fromQString(label->text()) : IString();
}

IInfoArea& IInfoArea::setDefaultText(const IString& text) {
    m_default = text;
    return setText(text);
}
