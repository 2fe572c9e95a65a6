#pragma once
// The bars overview: under a ruler of numbered bars, a box per track from its first bar to
// its last. refresh copies what it needs on the GUI thread and returns; the worker computes
// the boxes and posts them back, and the list is swapped whole. Its close only hides it.

#include <memory>

#include "mainwin/SecondaryWindows.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "views/BarsOverviewModel.hpp"

class BarsWorker;
class HideOnCloseHandler;
class IBarsCanvas;
class IBarsRuler;
class IMultiCellCanvas;
class IViewPort;

class IBarsWindow : public IFrameWindow, public IBarsWindowPart {
  public:
    static constexpr unsigned long windowId = 15000;

    IBarsWindow(unsigned long id, IWindow* parent, IWindow* owner, ISequence<IMidiTrack*>* sequence,
                const IRectangle& rect = defaultFramingSpec(),
                const IFrameWindow::Style& style = defaultStyle(),
                const char* title = defaultTitle());
    ~IBarsWindow() override;

    static const char* defaultTitle() { return "Bars"; }
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    IBarsWindow& initializePart();
    IFrameWindow& frame() override { return *this; }
    // GUI thread.
    void refresh() override;

    // For tests.
    IBarsCanvas& canvas() const { return *m_canvas; }
    IBarsRuler& ruler() const { return *m_ruler; }
    int layoutsShown() const { return m_layoutsShown; }
    int computations() const;

  private:
    void showLayout(const BarsLayoutStruct& layout);

    ISequence<IMidiTrack*>* m_sequence;
    std::unique_ptr<IViewPort> m_viewPort;
    std::unique_ptr<IMultiCellCanvas> m_content;
    std::unique_ptr<IBarsRuler> m_ruler;
    std::unique_ptr<IBarsCanvas> m_canvas;
    std::unique_ptr<HideOnCloseHandler> m_closeHandler;
    int m_layoutsShown = 0;
    std::unique_ptr<BarsWorker> m_worker;  // last: stopped and joined first
};
