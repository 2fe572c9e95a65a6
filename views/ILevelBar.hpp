#pragma once
// One of the mixer's 32 level bars: a column of 20 segments lit up to its value (0-100),
// green at the bottom shading to red, dim while no strip uses it. A canvas, since the
// toolkit paints only canvases through paint handlers. GUI thread.

#include <memory>

#include "platform/ui/ICanvas.hpp"

class ILevelBar : public ICanvas {
  public:
    ILevelBar(unsigned long id, IWindow* parent, IWindow* owner);
    ~ILevelBar() override;

    int value() const { return m_value; }
    // Repaints only when the value changes.
    void setValue(int value);
    void setLit(bool enabled);
    bool isLit() const { return m_lit; }

  private:
    class Painter;

    int m_value;
    bool m_lit = true;
    std::unique_ptr<Painter> m_painter;
};
