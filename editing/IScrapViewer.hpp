#pragma once
// The modal "Scrap Viewer": lists the scrap buffer in a details view, filled by its own
// thread in batches, and can empty it. "~Clear Scrap" is enabled once the fill has ended,
// so the buffer is never emptied while the thread reads it. GUI thread, but for the fill.

#include <memory>
#include <vector>

#include "editing/ScrapFill.hpp"
#include "platform/ui/IContainerObject.hpp"
#include "platform/ui/IFrameWindow.hpp"

class ButtonWiring;
class IContainerColumn;
class IContainerControl;
class IMultiCellCanvas;
class IPushButton;
class ISetCanvas;

// One row: the six texts of a scrap event.
class IScrapEventObject : public IContainerObject {
  public:
    explicit IScrapEventObject(ScrapRowStruct&& row);

    IString trackText, timeText, sizeText, typeText, channelText, dataText;
};

class IScrapViewer : public IFrameWindow {
  public:
    IScrapViewer(unsigned long id, IWindow* parent, IWindow* owner,
                 ILinkedSequence<CEvent>* scrapBuffer, int screenWidth,
                 const IRectangle& rectangle = IRectangle(),
                 const IFrameWindow::Style& style = defaultStyle(),
                 const char* title = defaultTitle());
    // Stops the fill, wakes and joins its thread before anything goes.
    ~IScrapViewer() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec(int screenWidth);

    // Connects the buttons, disables "~Clear Scrap" and wakes the fill.
    IScrapViewer& initializePart();
    void clearScrap();
    bool fillEnded() const { return m_fillEnded; }

    IContainerControl& container() const { return *m_container; }
    IPushButton& clearButton() const { return *m_clear; }
    IPushButton& okButton() const { return *m_ok; }

  private:
    class CloseWatch;
    void insertQueuedRows();
    void insertRows(std::vector<ScrapRowStruct>&& rows, bool last);

    ILinkedSequence<CEvent>* m_scrap;
    bool m_fillEnded = false;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IContainerControl> m_container;
    std::vector<std::unique_ptr<IContainerColumn>> m_columns;
    std::unique_ptr<ISetCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_clear, m_ok;
    std::unique_ptr<ButtonWiring> m_wiring;
    std::unique_ptr<CloseWatch> m_closeWatch;
    std::unique_ptr<ScrapFill> m_fill;
};
