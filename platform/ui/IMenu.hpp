#pragma once
// What the menu bar and the pop-up menu share: items built from a menu template of the
// resource library, found by id anywhere in the tree. An id may stand on several items:
// the setters change them all, the queries and selectMenuItem take the first. Choosing an enabled
// item posts the command with its id to the menu's owner. GUI thread.

#include <memory>
#include <vector>

#include "platform/ui/IWindow.hpp"

struct IMenuItemResource;

namespace kestrune::ui {
class MenuItems;
}

class IMenu : public IWindow {
  public:
    ~IMenu() override;

    bool hasItem(unsigned long id) const;
    IMenu& enableItem(unsigned long id, bool on = true);
    IMenu& disableItem(unsigned long id) { return enableItem(id, false); }
    bool isItemEnabled(unsigned long id) const;
    // The id's items inside the submenu `submenuId` alone (not in its submenus).
    IMenu& enableItemIn(unsigned long id, unsigned long submenuId, bool on = true);
    bool isItemEnabledIn(unsigned long id, unsigned long submenuId) const;
    IMenu& checkItem(unsigned long id, bool on = true);
    IMenu& uncheckItem(unsigned long id) { return checkItem(id, false); }
    bool isItemChecked(unsigned long id) const;
    IMenu& setText(unsigned long id, const IString& text);
    IString itemText(unsigned long id) const;
    // Appends an item (or a separator) to the submenu `submenuId`.
    IMenu& addText(unsigned long id, const IString& text, unsigned long submenuId);
    IMenu& addSeparator(unsigned long submenuId);
    IMenu& deleteItem(unsigned long id);
    // The ids of a submenu's items in order; a separator shows as 0.
    std::vector<unsigned long> itemIds(unsigned long submenuId) const;

    kestrune::ui::MenuItems& items() const { return *m_items; }

  protected:
    IMenu(unsigned long id, IWindow* owner);
    void build(const std::vector<IMenuItemResource>& resource);

  private:
    std::unique_ptr<kestrune::ui::MenuItems> m_items;
};
