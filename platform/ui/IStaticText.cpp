/*
 * Shows fixed text through a QLabel that is made and attached in the constructor. The setters post
 * their work to the GUI thread and look the label up again there, since it may be gone by then;
 * text() reads the label directly.
 */
#include "platform/ui/IStaticText.hpp"

#include <QLabel>

#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/WindowCore.hpp"

IStaticText::IStaticText(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect)
    : IWindow(id, parent, owner) {
    auto* label = new QLabel(kestrune::ui::WindowCore::parentWidgetOf(parent));
    // Without this Qt guesses the format, and a text holding markup would be rendered instead of
    // shown as written.
    label->setTextFormat(Qt::PlainText);
    core().attachWidget(label);
    core().background = IColor::paleGray;
    if (!rect.isEmpty()) moveSizeTo(rect);
}

IStaticText::~IStaticText() = default;

IStaticText& IStaticText::setText(const IString& text) {
    // The text is captured by value because the posted call may run after the caller's string is
    // gone.
    postToGui([this, text] {
        if (auto* label = static_cast<QLabel*>(core().widget()))
            label->setText(kestrune::ui::toQString(text));
    });
    return *this;
}

IString IStaticText::text() const {
    auto* label = static_cast<QLabel*>(core().widget());
    return label ? kestrune::ui::fromQString(label->text()) : IString();
}

IStaticText& IStaticText::setAlignment(Alignment alignment) {
    postToGui([this, alignment] {
        auto* label = static_cast<QLabel*>(core().widget());
        if (!label) return;
        Qt::Alignment a = alignment == left     ? Qt::AlignLeft
                          : alignment == center ? Qt::AlignHCenter
                                                : Qt::AlignRight;
        // Qt replaces both directions at once, so vertical centring has to be given along with the
        // horizontal choice.
        label->setAlignment(a | Qt::AlignVCenter);
    });
    return *this;
}
