#pragma once
// The ten files last opened or saved, shown at the end of the File menu as items
// 15030-15039 with the texts "~0 name" to "~9 name". While the list fills up new names go
// to the end; once it is full a new name goes to the top and the tenth is dropped. A
// name already in it changes nothing.

#include <array>

#include "platform/base/IString.hpp"

class FileHistory {
  public:
    static constexpr int size = 10;
    static constexpr unsigned long firstItemId = 15030;
    static constexpr unsigned long separatorId = 15021;

    // What an update did to the menu.
    struct UpdateStruct {
        bool changed = false;
        bool addSeparator = false;  // the first entry came into use: a separator goes first
        int addedEntry = -1;        // an item was added at the end of the File menu
        bool retextAll = false;     // every item's text was set again
    };

    // From the profile (entry 0 first); empty names leave entries unused. The first empty
    // one ends the list, so entries in use always come first.
    void fill(const std::array<IString, size>& names);
    UpdateStruct update(const IString& name);

    const IString& entry(int index) const { return m_entries.at(static_cast<std::size_t>(index)); }
    int entriesInUse() const;
    static unsigned long itemId(int index) {
        return firstItemId + static_cast<unsigned long>(index);
    }
    // "~" + index + " " + entry.
    IString menuText(int index) const;

  private:
    std::array<IString, size> m_entries;
};
