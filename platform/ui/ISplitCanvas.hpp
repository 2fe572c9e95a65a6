#pragma once
// A canvas whose children are panes side by side (vertical split) or stacked (horizontal
// split), with a bar between them the user can drag. Children made with this canvas as
// parent become its panes in that order.

#include "platform/ui/IWindow.hpp"

class ISplitCanvas : public IWindow {
  public:
    enum Orientation { verticalSplit, horizontalSplit };

    ISplitCanvas(unsigned long id, IWindow* parent, IWindow* owner,
                 Orientation orientation = horizontalSplit);
    ~ISplitCanvas() override;

    // The share of the canvas a pane gets, in percent; a pane never gets less than its
    // minimum size. Applied by refresh and when the canvas is shown or resized.
    ISplitCanvas& setSplitWindowPercentage(IWindow* pane, int percent);
    int splitWindowPercentage(IWindow* pane) const;
    // Lays the panes out by their percentages now.
    ISplitCanvas& applyPercentages();
};
