#pragma once

#include <QPainter>

#include "platform/ui/IGraphicContext.hpp"

namespace kestrune::ui {

struct PainterState {
    QPainter& painter;
    int height;  // of the window, to turn its coordinates
    IColor pen = IColor::black;
    IColor fill = IColor::white;
    IGraphicContext::LineType lineType = IGraphicContext::solid;
    IFont font;
};

}  // namespace kestrune::ui
