/*
 * Keeps a short list of file names without gaps and tells the caller, through the update's result,
 * which menu changes follow from a new name. Used entries stay at the front, so the first empty
 * one marks the end.
 */
#include "mainwin/FileHistory.hpp"

void FileHistory::fill(const std::array<IString, size>& names) {
    m_entries.fill(IString());
    int used = 0;
    for (const IString& name : names) {
        if (name.isEmpty()) break;
        m_entries[static_cast<std::size_t>(used++)] = name;
    }
}

int FileHistory::entriesInUse() const {
    int used = 0;
    while (used < size && !m_entries[static_cast<std::size_t>(used)].isEmpty()) ++used;
    return used;
}

IString FileHistory::menuText(int index) const {
    return IString::format("~%d ", index) + entry(index);
}

FileHistory::UpdateStruct FileHistory::update(const IString& name) {
    UpdateStruct result;
    if (name.isEmpty()) return result;
    for (int index = 0; index < size; ++index) {
        IString& slot = m_entries[static_cast<std::size_t>(index)];
        // Slots are compared in order up to the first empty one, which covers every name in use.
        if (slot == name) return result;
        if (slot.isEmpty()) {
            slot = name;
            result.changed = true;
            result.addSeparator = index == 0;
            result.addedEntry = index;
            return result;
        }
    }
    // Runs from the back so that each name is copied before its slot is overwritten.
    for (int index = size - 1; index > 0; --index)
        m_entries[static_cast<std::size_t>(index)] = m_entries[static_cast<std::size_t>(index - 1)];
    m_entries[0] = name;
    result.changed = true;
    result.retextAll = true;
    return result;
}
