/*
 * Keeps strings, menus and bitmaps in three maps by id, reached through the instance that
 * current() makes on its first call. Adding under an id already in use replaces the entry.
 */
#include "platform/ui/IResourceLibrary.hpp"

IResourceLibrary& IResourceLibrary::current() {
    static IResourceLibrary library;
    return library;
}

void IResourceLibrary::addString(unsigned long id, const IString& text) {
    m_strings[id] = text;
}

IString IResourceLibrary::loadString(unsigned long id) const {
    auto found = m_strings.find(id);
    return found == m_strings.end() ? IString() : found->second;
}

void IResourceLibrary::addMenu(unsigned long id, std::vector<IMenuItemResource> items) {
    m_menus[id] = std::move(items);
}

// The pointer leads into the map: adding other ids leaves it valid, but adding the same id again
// changes what it points to.
const std::vector<IMenuItemResource>* IResourceLibrary::menu(unsigned long id) const {
    auto found = m_menus.find(id);
    return found == m_menus.end() ? nullptr : &found->second;
}

void IResourceLibrary::addBitmap(unsigned long id, IBitmapResource bitmap) {
    m_bitmaps[id] = std::move(bitmap);
}

const IBitmapResource* IResourceLibrary::bitmap(unsigned long id) const {
    auto found = m_bitmaps.find(id);
    return found == m_bitmaps.end() ? nullptr : &found->second;
}
