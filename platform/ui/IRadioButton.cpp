/*
 * Builds radio buttons that exclude each other through a QButtonGroup kept under the parent widget
 * and found again by its object name. The toggled signal keeps m_selected current for other
 * threads, whether a click or select() made the change. The clicked signal, which setChecked does
 * not raise, sends the select event first and notifies the observers only if that call answers
 * true.
 */
#include "platform/ui/IRadioButton.hpp"

#include <QButtonGroup>
#include <QRadioButton>

#include "platform/ui/ISelectHandler.hpp"
#include "platform/ui/qt/ControlSupport.hpp"

const IRadioButton::Style IRadioButton::group(0x0001);
const IRadioButton::Style IRadioButton::visible(0x0002);

namespace {

const char* const groupName = "kestrune-radio-group";

// The parent's latest group, or a new one when the button starts a group.
QButtonGroup* groupFor(QWidget* button, bool startsGroup) {
    // A button without a parent widget owns its group itself.
    QObject* owner = button->parentWidget() ? static_cast<QObject*>(button->parentWidget())
                                            : static_cast<QObject*>(button);
    if (!startsGroup) {
        const QObjectList& children = owner->children();
        // Searched backwards, since a new child is appended to the list and the latest group is
        // the one to join.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            auto* g = qobject_cast<QButtonGroup*>(*it);
            if (g && g->objectName() == groupName) return g;
        }
    }
    auto* g = new QButtonGroup(owner);
    g->setObjectName(groupName);
    g->setExclusive(true);
    return g;
}

}  // namespace

IRadioButton::IRadioButton(unsigned long id, IWindow* parent, IWindow* owner,
                           const IRectangle& rect, const Style& style)
    : IButton(id, parent, owner) {
    auto* radio = new QRadioButton(kestrune::ui::WindowCore::parentWidgetOf(parent));
    // The button group alone decides which buttons clear each other, not Qt's rule for radio
    // buttons of one parent.
    radio->setAutoExclusive(false);
    radio->setAutoFillBackground(true);
    groupFor(radio, style.has(group))->addButton(radio);
    core().attachWidget(radio);
    kestrune::ui::takeParentBackground(*this, parent);
    QObject::connect(radio, &QRadioButton::toggled, [this](bool on) { m_selected = on; });
    QObject::connect(radio, &QRadioButton::clicked, [this] {
        if (kestrune::ui::sendControlEvent(*this, ISelectHandler::selectEventId))
            notifyObservers(buttonClickId);
    });
    if (!rect.isEmpty()) moveSizeTo(rect);
    kestrune::ui::showAsChild(radio, style.has(visible));
}

IRadioButton::~IRadioButton() = default;

IRadioButton& IRadioButton::select() {
    postToGui([this] {
        if (auto* radio = static_cast<QRadioButton*>(core().widget())) radio->setChecked(true);
    });
    return *this;
}

long IRadioButton::selectedIndex() const {
    auto* radio = static_cast<QRadioButton*>(core().widget());
    QButtonGroup* g = radio ? radio->group() : nullptr;
    if (!g) return -1;
    QAbstractButton* checked = g->checkedButton();
    // Places count in the order the buttons joined the group: with the second of three checked,
    // each of the three answers 1.
    return checked ? long(g->buttons().indexOf(checked)) : -1;
}
