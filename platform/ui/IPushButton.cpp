/*
 * Implements the text and click of buttons over QAbstractButton, and the push button on top of
 * them. Changes are posted to the GUI thread, while text() reads the widget directly. A click, by
 * the user or by click(), returns through Qt's signal as a buttonClickId notification.
 */
#include "platform/ui/IPushButton.hpp"

#include <QPushButton>

#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/WindowCore.hpp"

const IString IButton::buttonClickId = "IButton::buttonClick";

namespace {
QAbstractButton* button(const IWindow* w) {
    return static_cast<QAbstractButton*>(w->core().widget());
}
}  // namespace

IButton& IButton::setText(const IString& text) {
    postToGui([this, text] {
        if (auto* b = button(this)) b->setText(kestrune::ui::mnemonicText(text));
    });
    return *this;
}

IString IButton::text() const {
    auto* b = button(this);
    if (!b) return IString();
    QString s = b->text();
    // Qt writes a literal ampersand doubled, so those pairs are parked as \x01 while the single
    // ones turn into "~": "&Cut && Paste" answers "~Cut & Paste".
    s.replace("&&", "\x01");
    s.replace("&", "~");
    s.replace("\x01", "&");
    return kestrune::ui::fromQString(s);
}

IButton& IButton::click() {
    postToGui([this] {
        if (auto* b = button(this)) b->click();
    });
    return *this;
}

IPushButton::IPushButton(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect,
                         bool defaultButton)
    : IButton(id, parent, owner) {
    auto* push = new QPushButton(kestrune::ui::WindowCore::parentWidgetOf(parent));
    push->setDefault(defaultButton);
    core().attachWidget(push);
    QObject::connect(push, &QPushButton::clicked, [this] { notifyObservers(buttonClickId); });
    if (!rect.isEmpty()) moveSizeTo(rect);
}

IPushButton::~IPushButton() = default;
