#pragma once
// The actions of one menu tree by id, and the submenus by their ids. One id may stand on
// several items (the ~Window entry of a window carries the command of its menu item).

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <map>
#include <vector>

namespace kestrune::ui {

class MenuItems {
  public:
    // The root is the QMenuBar or the QMenu the items go into.
    explicit MenuItems(QWidget* root) : root(root) {}
    // The first item of the id.
    QAction* action(unsigned long id) const {
        auto found = actions.find(id);
        if (found == actions.end()) return nullptr;
        for (const auto& a : found->second)
            if (a) return a.data();
        return nullptr;
    }
    std::vector<QAction*> all(unsigned long id) const {
        std::vector<QAction*> out;
        auto found = actions.find(id);
        if (found != actions.end())
            for (const auto& a : found->second)
                if (a) out.push_back(a.data());
        return out;
    }
    // The id's first item directly inside the submenu; null when it has none.
    QAction* actionIn(unsigned long id, unsigned long submenuId) const {
        QMenu* menu = submenu(submenuId);
        if (!menu) return nullptr;
        for (QAction* a : all(id))
            if (menu->actions().contains(a)) return a;
        return nullptr;
    }
    QMenu* submenu(unsigned long id) const {
        auto found = submenus.find(id);
        return found == submenus.end() ? nullptr : found->second.data();
    }
    // The menu an action sits in; null for an action on the bar itself.
    QMenu* menuOf(QAction* action) const;

    QPointer<QWidget> root;
    std::map<unsigned long, std::vector<QPointer<QAction>>> actions;
    std::map<unsigned long, QPointer<QMenu>> submenus;
};

}  // namespace kestrune::ui
