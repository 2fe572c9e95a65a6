#pragma once
// The actions of one menu tree by id, and the submenus by their ids.

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <map>

namespace kestrune::ui {

class MenuItems {
  public:
    // The root is the QMenuBar or the QMenu the items go into.
    explicit MenuItems(QWidget* root) : root(root) {}
    QAction* action(unsigned long id) const {
        auto found = actions.find(id);
        return found == actions.end() ? nullptr : found->second.data();
    }
    QMenu* submenu(unsigned long id) const {
        auto found = submenus.find(id);
        return found == submenus.end() ? nullptr : found->second.data();
    }
    // The menu an action sits in; null for an action on the bar itself.
    QMenu* menuOf(QAction* action) const;

    QPointer<QWidget> root;
    std::map<unsigned long, QPointer<QAction>> actions;
    std::map<unsigned long, QPointer<QMenu>> submenus;
};

}  // namespace kestrune::ui
