/*
 * Wires a Qt check box to the library's events: toggled records each change of the mark in
 * m_selected, while clicked goes to the handlers and then the observers.
 */
#include "platform/ui/ICheckBox.hpp"

#include <QCheckBox>

#include "platform/ui/ISelectHandler.hpp"
#include "platform/ui/qt/ControlSupport.hpp"

ICheckBox::ICheckBox(unsigned long id, IWindow* parent, IWindow* owner, const IRectangle& rect)
    : IButton(id, parent, owner) {
    auto* box = new QCheckBox(kestrune::ui::WindowCore::parentWidgetOf(parent));
    // Painted in the window's colours, as the colour previews need.
    box->setAutoFillBackground(true);
    core().attachWidget(box);
    kestrune::ui::takeParentBackground(*this, parent);
    // Qt emits toggled before clicked, so isSelected() already gives the new mark when a handler
    // runs. select() raises toggled alone.
    QObject::connect(box, &QCheckBox::toggled, [this](bool on) { m_selected = on; });
    QObject::connect(box, &QCheckBox::clicked, [this] {
        if (kestrune::ui::sendControlEvent(*this, ISelectHandler::selectEventId))
            notifyObservers(buttonClickId);
    });
    if (!rect.isEmpty()) moveSizeTo(rect);
    kestrune::ui::showAsChild(box);
}

ICheckBox::~ICheckBox() = default;

ICheckBox& ICheckBox::select(bool on) {
    postToGui([this, on] {
        if (auto* box = static_cast<QCheckBox*>(core().widget())) box->setChecked(on);
    });
    return *this;
}
