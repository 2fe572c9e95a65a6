/*
 * Sets and reads the title of the group box widget, converting the mnemonic marks both ways;
 * without a widget, setting does nothing and reading gives an empty string.
 */
#include "platform/ui/IGroupBox.hpp"

#include <QGroupBox>

#include "platform/ui/qt/MnemonicText.hpp"
#include "platform/ui/qt/WindowCore.hpp"

IGroupBox::IGroupBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect)
    : ISetCanvas(id, parent, owner, rect, true) {}

IGroupBox::~IGroupBox() = default;

IGroupBox& IGroupBox::setText(const IString& title) {
    postToGui([this, title] {
        // The cast is unchecked, so the core's widget has to be a QGroupBox.
        if (auto* box = static_cast<QGroupBox*>(core().widget()))
            box->setTitle(kestrune::ui::mnemonicText(title));
    });
    return *this;
}

IString IGroupBox::text() const {
    auto* box = static_cast<QGroupBox*>(core().widget());
    if (!box) return IString();
    return kestrune::ui::fromMnemonicText(box->title());
}
