/*
 * Builds a shown, filled grid window for tests and collects the commands it sends. The grid is
 * created with the frame as its owner, so its commands reach the recorder attached to that frame,
 * which stores both raw parameters in order of arrival. A test aims input with centreOf, calls
 * settle so that waiting events are processed, then reads recorder.commands or the grid itself.
 * Rows and columns count from 1, and row 1 holds the titles.
 */
#pragma once
// A frame holding a 33 x 12 track-style cell grid, with a command handler on the frame
// (the grid's owner) that records what the grid posts.

#include <memory>
#include <vector>

#include "mainwin/ICellGrid.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IFrameWindow.hpp"

// The low 16 bits of p1 are the id and the bits above them the row; p2 carries the column above
// its low 16 bits. A click on cell (5, 3) gives p1 0x00051096 and p2 0x00030000.
struct GridCommand {
    unsigned long p1, p2;
    unsigned short id() const { return static_cast<unsigned short>(p1 & 0xFFFF); }
    int row() const { return int(p1 >> 16); }
    int column() const { return int(p2 >> 16); }
};

class CommandRecorder : public ICommandHandler {
  public:
    std::vector<GridCommand> commands;

  protected:
    bool command(ICommandEvent& e) override {
        commands.push_back({e.parameter1().asUnsignedLong(), e.parameter2().asUnsignedLong()});
        return true;
    }
};

class GridTestWindow {
  public:
    static constexpr int widths[12] = {19, 16, 307, 51, 51, 41, 40, 32, 41, 25, 15, 50};
    static constexpr const char* titles[12] = {"No.",     "Pc",   "Track Name", "Channel",
                                               "Program", "Bank", "Trns",       "Mute",
                                               "Loop",    "Port", "",           "Volume"};

    explicit GridTestWindow(const char* title = "Cell Grid")
        : frame(15000, IWindow::desktopWindow(), nullptr,
                IRectangle(IPoint(20, 20), ISize(700, 600)), IFrameWindow::defaultStyle(), title),
          grid(std::make_unique<ICellGrid>(15018, &frame, &frame, 33, 12, 5, 0, 0, 0)) {
        recorder.handleEventsFor(&frame);
        frame.setClient(grid.get());
        grid->setGridFont(IFont("WarpSans", 9));
        grid->setExplicitColumnWidths(1);
        grid->setCellSize(18, 20);
        for (int c = 1; c <= 12; ++c) grid->setColumnWidth(c, widths[c - 1]);
        for (int c = 1; c <= 12; ++c) {
            grid->setCellText(1, c, titles[c - 1]);
            grid->setCellBackground(1, c, IColor(0, 0, 128));
            grid->setCellForeground(1, c, IColor::white);
        }
        grid->cellAt(1, 11)->setSelectable(0);
        for (int r = 2; r <= 33; ++r) {
            grid->setCellText(r, 1, IString(r - 1));
            // Rows 2 to 17 show 1 to 16; rows 18 to 33 show 1.
            grid->setCellText(r, 4, IString(r <= 17 ? r - 1 : 1));
            grid->setCellText(r, 5, "-");
            grid->setCellText(r, 12, "100");
            for (int c : {4, 5, 6, 7, 9, 11}) grid->setCellAlignment(r, c, 2);
            grid->cellAt(r, 11)->setSelectable(0);
        }
        grid->layout();
        frame.show();
        settle();
    }
    // Detaches while recorder and frame still exist. The members then go in reverse order of
    // declaration, so the grid is destroyed before the frame it was built on.
    ~GridTestWindow() { recorder.stopHandlingEventsFor(&frame); }

    static void settle() { IApplication::current().processEvents(); }
    IPoint centreOf(int row, int column) const {
        const IRectangle& r = grid->cellAt(row, column)->rect();
        return IPoint((r.left() + r.right()) / 2, (r.bottom() + r.top()) / 2);
    }

    IFrameWindow frame;
    CommandRecorder recorder;
    std::unique_ptr<ICellGrid> grid;
};
