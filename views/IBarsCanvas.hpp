#pragma once
// The bars overview's ruler of numbered bars (4 beats each) and the canvas of one rounded
// box per shown track from its first to its last bar. GUI thread.

#include <memory>
#include <vector>

#include "platform/ui/ICanvas.hpp"
#include "views/BarsOverviewModel.hpp"

class IBarsRuler : public ICanvas {
  public:
    IBarsRuler(unsigned long id, IWindow* parent, IWindow* owner);
    ~IBarsRuler() override;
    int beatsPerBar() const { return kBarsBeatsPerBar; }

  private:
    class Painter;
    std::unique_ptr<Painter> m_painter;
};

class IBarsCanvas : public ICanvas {
  public:
    IBarsCanvas(unsigned long id, IWindow* parent, IWindow* owner);
    ~IBarsCanvas() override;
    // The whole list at once, then a repaint.
    void setSpans(std::vector<BarSpanStruct> spans);
    const std::vector<BarSpanStruct>& spans() const { return m_spans; }

  private:
    class Painter;
    std::vector<BarSpanStruct> m_spans;
    std::unique_ptr<Painter> m_painter;
};
