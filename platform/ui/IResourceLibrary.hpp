#pragma once
// The application's resources: the string table, menu templates and tool-bar bitmaps,
// each by id. The program fills it once at start (resources/); windows read it.
// GUI thread.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/IString.hpp"

// One item of a menu template: an item with a command id, a separator, or a submenu
// (its own id and items). "~" marks the mnemonic.
struct IMenuItemResource {
    unsigned long id = 0;
    IString text;
    std::vector<IMenuItemResource> submenu;
    bool separator = false;
    bool checked = false;
    bool hasSubmenu = false;
};

// A small picture drawn as text: `rows` lines of `width` characters, top row first; each
// character is a colour of `palette` (0x00RRGGBB); any other character is transparent.
struct IBitmapResource {
    int width = 0;
    std::vector<std::string> rows;
    std::map<char, std::uint32_t> palette;
};

class IResourceLibrary {
  public:
    static IResourceLibrary& current();

    void addString(unsigned long id, const IString& text);
    bool hasString(unsigned long id) const { return m_strings.count(id) != 0; }
    // Empty when the table holds no such string.
    IString loadString(unsigned long id) const;

    void addMenu(unsigned long id, std::vector<IMenuItemResource> items);
    // Null when there is no such menu.
    const std::vector<IMenuItemResource>* menu(unsigned long id) const;

    void addBitmap(unsigned long id, IBitmapResource bitmap);
    const IBitmapResource* bitmap(unsigned long id) const;

  private:
    std::map<unsigned long, IString> m_strings;
    std::map<unsigned long, std::vector<IMenuItemResource>> m_menus;
    std::map<unsigned long, IBitmapResource> m_bitmaps;
};
