/*
 * Lists the events of the scrap buffer in a read-only table that is filled in the background. A
 * ScrapFill reads the buffer and queues finished rows, then posts insertQueuedRows() to the
 * window, which turns each batch into container records on the GUI thread. The fill waits until
 * initializePart() has wired everything and wakes it. Until the last batch arrives the table is
 * not repainted and the buffer cannot be cleared, because the fill may still be reading it.
 */
#include "editing/IScrapViewer.hpp"

#include "editing/BarDialogParts.hpp"
#include "editing/BarEditTexts.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/ISetCanvas.hpp"

namespace {

struct ColumnSpecStruct {
    const char* heading;
    int width;
    // A pointer to member: the column uses it to find its text in each record, so a new column
    // needs a field in IScrapEventObject and one entry in kColumns, whose order is the order on
    // screen.
    IString IScrapEventObject::*field;
};

const ColumnSpecStruct kColumns[] = {{"Track", 35, &IScrapEventObject::trackText},
                                     {"Abs Time", 50, &IScrapEventObject::timeText},
                                     {"Size", 45, &IScrapEventObject::sizeText},
                                     {"Type", 95, &IScrapEventObject::typeText},
                                     {"Channel", 35, &IScrapEventObject::channelText},
                                     {"Data", 180, &IScrapEventObject::dataText}};

// Lets the fill take a reference even when there is no buffer. The empty sequence is static, so
// the reference stays valid after the call, and the fill simply finds no events.
const ILinkedSequence<CEvent>& bufferOrNone(const ILinkedSequence<CEvent>* buffer) {
    static const ILinkedSequence<CEvent> kNone;
    return buffer ? *buffer : kNone;
}

}  // namespace

IScrapEventObject::IScrapEventObject(ScrapRowStruct&& row)
    : trackText(std::move(row.track)),
      timeText(std::move(row.time)),
      sizeText(std::move(row.size)),
      typeText(std::move(row.type)),
      channelText(std::move(row.channel)),
      dataText(std::move(row.data)) {}

// The system menu's close stops the fill and lets the close go on.
class IScrapViewer::CloseWatch : public ICommandHandler {
  public:
    explicit CloseWatch(ScrapFill& fill) : m_fill(fill) {}

  protected:
    bool systemCommand(ICommandEvent& event) override {
        // Only asks the fill to stop; returning false below leaves the close itself to the default
        // handling.
        if (event.commandId() == closeCommandId) m_fill.stop();
        return false;
    }

  private:
    ScrapFill& m_fill;
};

const char* IScrapViewer::defaultTitle() {
    return kScrapViewerTitle;
}

IFrameWindow::Style IScrapViewer::defaultStyle() {
    return IFrameWindow::sizingBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

IRectangle IScrapViewer::defaultFramingSpec(int screenWidth) {
    return dialogFrame(kScrapLeft, kScrapBelowTop, ISize(kScrapWidth, kScrapHeight),
                       ISize(kScrapWideWidth, kScrapHeight), screenWidth);
}

// A rectangle without width, such as a default one, means that the caller has no wish, and the
// frame is then chosen from the screen width.
IScrapViewer::IScrapViewer(unsigned long id, IWindow* parent, IWindow* owner,
                           ILinkedSequence<CEvent>* scrapBuffer, int screenWidth,
                           const IRectangle& rectangle, const IFrameWindow::Style& style,
                           const char* title)
    : IFrameWindow(id, parent, owner,
                   rectangle.size().width() > 0 ? rectangle : defaultFramingSpec(screenWidth),
                   style, title),
      m_scrap(scrapBuffer) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kClientCanvasId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    m_container = std::make_unique<IContainerControl>(
        id + 1, m_canvas.get(), m_canvas.get(), IRectangle(),
        IContainerControl::visible | IContainerControl::readOnly |
            IContainerControl::singleSelection);
    for (const ColumnSpecStruct& spec : kColumns) {
        m_columns.push_back(std::make_unique<IContainerColumn>(spec.field));
        m_columns.back()->setHeadingText(spec.heading).setDisplayWidth(spec.width);
        m_container->addColumn(m_columns.back().get());
    }
    // Stays off until insertRows() sees the last batch, so a long buffer does not cause a repaint
    // for every row.
    m_container->disableUpdate();
    m_container->setMinimumSize(ISize(kScrapWidth - 30, kScrapHeight - 110));
    m_buttons = std::make_unique<ISetCanvas>(id + 2, m_canvas.get(), m_canvas.get());
    m_clear = boldButton(id + 3, m_buttons.get(), kClearScrapText);
    m_ok = boldButton(id + 4, m_buttons.get(), kOkText);
    m_canvas->addToCell(m_container.get(), 2, 2, 3);
    m_canvas->addToCell(m_buttons.get(), 2, 3, 3);
    // Lets column 3 and row 2 grow with the window. The table covers columns 2 to 4 in row 2, so
    // it takes up the extra space while the button row keeps its height.
    m_canvas->setColumnWidth(3, 10, true).setRowHeight(2, 10, true);
    setClient(m_canvas.get());
    // The thread only posts calls to this window, whose bridge drops them once it is gone;
    // the rows themselves wait in the fill's locked queue.
    m_fill = std::make_unique<ScrapFill>(bufferOrNone(scrapBuffer),
                                         [this] { postToGui([this] { insertQueuedRows(); }); });
    setAutoDeleteObject(true);
}

IScrapViewer::~IScrapViewer() {
    // The fill goes first, since its callback posts to this window and the records it feeds are
    // deleted below.
    m_fill.reset();
    if (m_closeWatch) m_closeWatch->stopHandlingEventsFor(this);
    // The records before their columns.
    m_container->deleteAllObjects();
}

IScrapViewer& IScrapViewer::initializePart() {
    m_closeWatch = std::make_unique<CloseWatch>(*m_fill);
    m_closeWatch->handleEventsFor(this);
    m_wiring = std::make_unique<ButtonWiring>();
    m_wiring->connect(*m_clear, [this] { clearScrap(); });
    m_wiring->connect(*m_ok, [this] {
        m_fill->stop();
        dismiss(0);
    });
    // Clear becomes available in insertRows() when the fill has ended. This comes before wake(),
    // so it cannot undo that.
    m_clear->disable();
    m_fill->wake();
    return *this;
}

void IScrapViewer::insertQueuedRows() {
    std::vector<ScrapRowStruct> rows;
    bool last = false;
    // A post that finds no batch waiting does nothing, so extra posts are harmless. The rows are
    // taken out of the queue here and not carried by the post.
    if (m_fill && m_fill->takeBatch(rows, last)) insertRows(std::move(rows), last);
}

void IScrapViewer::insertRows(std::vector<ScrapRowStruct>&& rows, bool last) {
    // The records are created with new and stay in the container until deleteAllObjects() frees
    // them, in clearScrap() or in the destructor.
    for (ScrapRowStruct& row : rows) m_container->addObject(new IScrapEventObject(std::move(row)));
    // The end is marked by the flag and not by the number of rows, so an empty last batch, as for
    // an empty buffer, still switches the table and the Clear button on.
    if (!last) return;
    m_container->enableUpdate();
    m_container->refresh();
    m_clear->enable();
    m_fillEnded = true;
}

void IScrapViewer::clearScrap() {
    // Repeats the rule of the disabled button for direct calls: removing events while the fill
    // walks the buffer would pull them away from under it.
    if (!m_fillEnded) return;
    // Empties the caller's buffer itself, not just the view. The window stays open and shows an
    // empty table.
    if (m_scrap) m_scrap->removeAll();
    m_container->deleteAllObjects();
}
