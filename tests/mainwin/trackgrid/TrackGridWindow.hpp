#pragma once
// A frame holding an empty cell grid of the track grid's shape, as the main window has it
// before fillTrackGrid.

#include <memory>

#include "mainwin/ICellGrid.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IFrameWindow.hpp"

class TrackGridWindow {
  public:
    explicit TrackGridWindow(int rows = 33)
        : frame(15000, IWindow::desktopWindow(), nullptr,
                IRectangle(IPoint(20, 20), ISize(720, 640)), IFrameWindow::defaultStyle(),
                "Track Grid"),
          grid(std::make_unique<ICellGrid>(15018, &frame, &frame, rows, 12, 5, 0, 0, 0)) {
        frame.setClient(grid.get());
        frame.show();
        IApplication::current().processEvents();
    }

    IFrameWindow frame;
    std::unique_ptr<ICellGrid> grid;
};
