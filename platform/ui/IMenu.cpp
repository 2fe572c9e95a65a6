/*
 * Turns item templates into Qt menus and reaches their items by id. A menu's constructor first
 * attaches a QMenuBar or QMenu and then calls build, which creates the MenuItems index and lets
 * buildItems walk the template recursively to fill it. Setters and queries go through that index,
 * which keeps a list of actions for an id and the submenus by their own id. A chosen item travels
 * the other way, as a command event posted to the menu's owner.
 */
#include "platform/ui/IMenu.hpp"

#include <QMenuBar>

#include "platform/ui/IFrameWindow.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/IResourceLibrary.hpp"
#include "platform/ui/qt/MenuItems.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"
#include "platform/ui/qt/WindowCore.hpp"

namespace kestrune::ui {

// Looks for the menu that holds the action directly, so an item of a nested submenu gives that
// submenu and not its ancestors. An action placed directly on a menu bar gives null, because the
// root is then not a QMenu.
QMenu* MenuItems::menuOf(QAction* action) const {
    for (const auto& [id, menu] : submenus)
        if (menu && menu->actions().contains(action)) return menu.data();
    if (auto* menu = qobject_cast<QMenu*>(root.data()))
        if (menu->actions().contains(action)) return menu;
    return nullptr;
}

}  // namespace kestrune::ui

namespace {

using kestrune::ui::MenuItems;
using kestrune::ui::mnemonicText;

void addTo(QWidget* container, QAction* action) {
    container->addAction(action);
}

// Creates and indexes the action but does not place it; the caller adds it to a container. The
// root widget is its parent and deletes it. The slot holds the menu by reference, so the menu must
// be alive whenever an item is chosen.
QAction* makeAction(IMenu& menu, MenuItems& items, unsigned long id, const IString& text) {
    auto* action = new QAction(mnemonicText(text), items.root);
    action->setData(qulonglong(id));
    QObject::connect(action, &QAction::triggered, [&menu, action, id](bool checked) {
        // Check marks are the program's: choosing an item does not flip its mark.
        if (action->isCheckable()) action->setChecked(!checked);
        if (IWindow* owner = menu.owner()) owner->postEvent(IWindow::command, IEventData(id));
    });
    // Appended, not assigned, since an id may repeat: creation order decides which action comes
    // first in the list.
    items.actions[id].push_back(action);
    return action;
}

void buildItems(IMenu& menu, MenuItems& items, QWidget* container,
                const std::vector<IMenuItemResource>& resource) {
    for (const auto& item : resource) {
        if (item.separator) {
            // A separator is made only inside a QMenu; directly on a menu bar the template's
            // separator is dropped.
            if (auto* m = qobject_cast<QMenu*>(container)) m->addSeparator();
            continue;
        }
        if (item.hasSubmenu) {
            auto* sub = new QMenu(mnemonicText(item.text), container);
            // The submenu is entered twice: in submenus, so that addText or itemIds can find the
            // container, and in actions, so that enableItem or setText reaches its title. If two
            // submenus share an id, submenus keeps the later one while actions keeps both.
            items.submenus[item.id] = sub;
            items.actions[item.id].push_back(sub->menuAction());
            sub->menuAction()->setData(qulonglong(item.id));
            addTo(container, sub->menuAction());
            buildItems(menu, items, sub, item.submenu);
            continue;
        }
        QAction* action = makeAction(menu, items, item.id, item.text);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        addTo(container, action);
    }
}

}  // namespace

IMenu::IMenu(unsigned long id, IWindow* owner) : IWindow(id, owner, owner) {}

IMenu::~IMenu() = default;

// Must run after the widget is attached, as the index and the items hang on it, and before any
// other item method, as those use m_items without a check.
void IMenu::build(const std::vector<IMenuItemResource>& resource) {
    m_items = std::make_unique<MenuItems>(core().widget());
    buildItems(*this, *m_items, core().widget(), resource);
}

bool IMenu::hasItem(unsigned long id) const {
    return m_items->action(id) != nullptr;
}

IMenu& IMenu::enableItem(unsigned long id, bool on) {
    for (QAction* a : m_items->all(id)) a->setEnabled(on);
    return *this;
}

bool IMenu::isItemEnabled(unsigned long id) const {
    QAction* a = m_items->action(id);
    return a && a->isEnabled();
}

IMenu& IMenu::enableItemIn(unsigned long id, unsigned long submenuId, bool on) {
    QMenu* menu = m_items->submenu(submenuId);
    if (!menu) return *this;
    for (QAction* a : m_items->all(id))
        if (menu->actions().contains(a)) a->setEnabled(on);
    return *this;
}

bool IMenu::isItemEnabledIn(unsigned long id, unsigned long submenuId) const {
    QAction* a = m_items->actionIn(id, submenuId);
    return a && a->isEnabled();
}

IMenu& IMenu::checkItem(unsigned long id, bool on) {
    for (QAction* a : m_items->all(id)) {
        // A QAction shows a mark only if it is checkable, so this comes first. The item stays
        // checkable after its mark is removed.
        a->setCheckable(true);
        a->setChecked(on);
    }
    return *this;
}

bool IMenu::isItemChecked(unsigned long id) const {
    QAction* a = m_items->action(id);
    return a && a->isChecked();
}

IMenu& IMenu::setText(unsigned long id, const IString& text) {
    for (QAction* a : m_items->all(id)) a->setText(mnemonicText(text));
    return *this;
}

IString IMenu::itemText(unsigned long id) const {
    QAction* a = m_items->action(id);
    if (!a) return IString();
    // Turns Qt's mnemonic marks back into the tilde form. The doubled ampersand is parked as \x01
    // first, or the second step would make two tildes of it: "&Save && Exit" becomes "&Save \x01
    // Exit", then "~Save \x01 Exit", then "~Save & Exit".
    QString s = a->text();
    s.replace("&&", "\x01");
    s.replace("&", "~");
    s.replace("\x01", "&");
    return kestrune::ui::fromQString(s);
}

IMenu& IMenu::addText(unsigned long id, const IString& text, unsigned long submenuId) {
    QWidget* container = m_items->submenu(submenuId);
    // Tested before makeAction runs, so an unknown submenu leaves no indexed action that stands in
    // no menu.
    if (!container) return *this;
    addTo(container, makeAction(*this, *m_items, id, text));
    return *this;
}

IMenu& IMenu::addSeparator(unsigned long submenuId) {
    if (QMenu* m = m_items->submenu(submenuId)) m->addSeparator();
    return *this;
}

IMenu& IMenu::deleteItem(unsigned long id) {
    // Deleting a QAction also takes it off the widgets that show it. The index entry goes right
    // after, so that later calls do not find the deleted actions.
    for (QAction* a : m_items->all(id)) delete a;
    m_items->actions.erase(id);
    return *this;
}

std::vector<unsigned long> IMenu::itemIds(unsigned long submenuId) const {
    std::vector<unsigned long> ids;
    QWidget* container = m_items->submenu(submenuId);
    if (!container) return ids;
    for (QAction* a : container->actions())
        ids.push_back(a->isSeparator() ? 0 : (unsigned long)a->data().toULongLong());
    return ids;
}

IMenuBar::IMenuBar(unsigned long resourceId, IFrameWindow* frame) : IMenu(resourceId, frame) {
    auto* bar = new QMenuBar(frame->core().widget());
    core().attachWidget(bar);
    // Without a template, build still runs with an empty list, because the item methods need
    // m_items to exist.
    if (const auto* resource = IResourceLibrary::current().menu(resourceId))
        build(*resource);
    else
        build({});
    frame->setMenuBar(this);
}

IMenuBar::~IMenuBar() = default;

IPopUpMenu::IPopUpMenu(unsigned long resourceId, IWindow* owner) : IMenu(resourceId, owner) {
    auto* menu = new QMenu(owner ? owner->core().widget() : nullptr);
    core().attachWidget(menu);
    if (const auto* resource = IResourceLibrary::current().menu(resourceId))
        build(*resource);
    else
        build({});
}

IPopUpMenu::~IPopUpMenu() = default;

IPopUpMenu& IPopUpMenu::show(const IPoint& at) {
    auto* menu = static_cast<QMenu*>(core().widget());
    QWidget* ownerWidget = owner() ? owner()->core().widget() : nullptr;
    // The owner's height is needed to convert the point to Qt's coordinates. Without an owner
    // widget the point is not used and the menu opens at global (0, 0).
    QPoint local = ownerWidget ? kestrune::ui::toQtPoint(at, ownerWidget->height()) : QPoint();
    // popup returns at once; the choice arrives later as a command event.
    menu->popup(ownerWidget ? ownerWidget->mapToGlobal(local) : local);
    return *this;
}
