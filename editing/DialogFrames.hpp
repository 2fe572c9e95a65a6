#pragma once
// What the small track dialogs share: their frame style, where they open, their fonts.

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/IConnection.hpp"
#include "platform/ui/IFont.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IRectangle.hpp"

// A dialog frame: dialog border, title bar and system menu, no window list entry.
IFrameWindow::Style trackDialogStyle();
// A rectangle of that size whose lower left corner is at x and that far below the top.
IRectangle rectangleBelowTop(int x, int belowTop, const ISize& size);
IFont dialogFont();
IFont dialogButtonFont();
// Ok runs onOk; Cancel dismisses the dialog with 0. The connections go into the dialog's list.
void connectOkAndCancel(IFrameWindow& dialog, IPushButton& ok, IPushButton& cancel,
                        std::function<void()> onOk,
                        std::vector<std::unique_ptr<IConnection>>& connections);
