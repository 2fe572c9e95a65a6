/*
 * Shows the bars overview in a scrolling view port and refills it from a background computation.
 * refresh takes a snapshot on the GUI thread, the worker turns it into a layout, and postToGui
 * brings that back to showLayout, which sets the sizes and spans. The worker's callback uses this
 * window, so the worker is created last and ended first.
 */
#include "views/IBarsWindow.hpp"

#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IViewPort.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "views/BarsWorker.hpp"
#include "views/HideOnCloseHandler.hpp"
#include "views/IBarsCanvas.hpp"
#include "views/ToolWindowPlacement.hpp"

IFrameWindow::Style IBarsWindow::defaultStyle() {
    return IFrameWindow::titleBar | IFrameWindow::systemMenu | IFrameWindow::minimizeButton |
           IFrameWindow::maximizeButton | IFrameWindow::sizingBorder | IFrameWindow::windowList;
}

IRectangle IBarsWindow::defaultFramingSpec() {
    return rectangleFromTopLeft(20, 120, 720, 360);
}

IBarsWindow::IBarsWindow(unsigned long id, IWindow* parent, IWindow* owner,
                         ISequence<IMidiTrack*>* sequence, const IRectangle& rect,
                         const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), m_sequence(sequence) {
    m_viewPort = std::make_unique<IViewPort>(id + 1, this, this);
    m_viewPort->setBackgroundColor(IColor::white);
    m_viewPort->setFont(IFont("WarpSans", 9));
    m_content = std::make_unique<IMultiCellCanvas>(id + 2, m_viewPort.get(), m_viewPort.get());
    m_content->setBackgroundColor(IColor::white);
    m_ruler = std::make_unique<IBarsRuler>(id + 3, m_content.get(), m_content.get());
    m_canvas = std::make_unique<IBarsCanvas>(id + 4, m_content.get(), m_content.get());
    // Ruler and canvas share one column of the scrolled content, so scrolling sideways moves
    // numbers and boxes together.
    m_content->addToCell(m_ruler.get(), 1, 1);
    m_content->addToCell(m_canvas.get(), 1, 2);
    m_viewPort->setViewWindow(m_content.get());
    setClient(m_viewPort.get());
    m_closeHandler = std::make_unique<HideOnCloseHandler>(*this);
    m_closeHandler->handleEventsFor(this);
    // Runs on the worker: the layout goes to the GUI thread, dropped if the window is gone.
    m_worker = std::make_unique<BarsWorker>([this](BarsLayoutStruct layout) {
        // The layout is moved into the posted call, which then owns it; the GUI thread reads
        // nothing the worker still holds.
        postToGui([this, layout = std::move(layout)] { showLayout(layout); });
    });
}

IBarsWindow::~IBarsWindow() {
    // Ended before anything else: a computation finishing later would call postToGui on a window
    // being destroyed.
    m_worker.reset();
    m_closeHandler->stopHandlingEventsFor(this);
}

IBarsWindow& IBarsWindow::initializePart() {
    return *this;
}

void IBarsWindow::refresh() {
    // Without a sequence nothing is computed and the last layout stays.
    if (!m_sequence) return;
    // The header and meter map are globals, so they are read here on the GUI thread and not by the
    // worker.
    m_worker->refresh(
        takeBarsSnapshot(*m_sequence, sequenceHeader.format, meterMap, sequenceHeader.division));
}

int IBarsWindow::computations() const {
    return m_worker->computations();
}

void IBarsWindow::showLayout(const BarsLayoutStruct& layout) {
    // Sizes go before the spans, because the painter places its rows from the canvas height and
    // setSpans asks for the repaint. Both controls get the same width to stay aligned.
    m_ruler->setMinimumSize(ISize(layout.width, kBarsRulerHeight));
    m_canvas->setMinimumSize(ISize(layout.width, layout.canvasHeight));
    m_canvas->setSpans(layout.spans);
    ++m_layoutsShown;
}
