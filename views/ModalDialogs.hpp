#pragma once
// Shows the views' modal dialogs. A test may install a hook that is run once the dialog's
// message loop runs, to drive the dialog through its real controls. GUI thread.

#include <functional>

class IFrameWindow;

using ModalDialogHook = std::function<void(IFrameWindow& dialog)>;
void setModalDialogHook(ModalDialogHook hook);

// The dialog's result: 1 for its OK, 0 for Cancel or a close.
unsigned long runModalDialog(IFrameWindow& dialog);
