#include "views/ModalDialogs.hpp"

#include <memory>

#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/ITimer.hpp"

namespace {
ModalDialogHook& hookSlot() {
    static ModalDialogHook hook;
    return hook;
}
}  // namespace

void setModalDialogHook(ModalDialogHook hook) {
    hookSlot() = std::move(hook);
}

unsigned long runModalDialog(IFrameWindow& dialog) {
    auto shown = std::make_shared<bool>(true);
    if (hookSlot()) {
        ModalDialogHook hook = hookSlot();
        // The timer fires inside the dialog's own loop, while the dialog is shown.
        ITimer::singleShot(0, [hook, &dialog, shown] {
            if (*shown) hook(dialog);
        });
    }
    const unsigned long result = dialog.showModally();
    *shown = false;
    return result;
}
