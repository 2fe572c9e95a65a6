/*
 * Keeps a patch list as numbered display lines and converts between those and the keys "1" to
 * "128" of one profile application. The number in a line is its position, so adding or replacing
 * rebuilds the line from index and name, and saving strips the number again because the key
 * carries it. The profile is changed in save() alone, within a transaction.
 */
#include "settings/PatchLists.hpp"

#include "platform/profile/IProfile.hpp"
#include "settings/ProfileReads.hpp"
#include "settings/SettingsTexts.hpp"

namespace settings {

std::vector<IString> patchListNames(const IProfile& patches) {
    // The numeric list is put in by hand since it has no application in the file; save() refuses
    // its name as a title.
    std::vector<IString> names{kNumericList};
    for (const IString& name : patches.applicationNames()) names.push_back(name);
    return names;
}

bool isProtectedPatchList(const IString& name) {
    return name == "General MIDI" || name == kNumericList || name == "MT-32";
}

IString patchNameOf(const IString& line) {
    std::size_t at = line.indexOf(kLineSeparator);
    // IString positions count from 1, and 0 means not found. In "5 - Piano" the separator is at 2
    // and 3 long, so the name starts at 5. A later separator stays part of the name.
    return at == 0 ? line : line.subString(at + IString(kLineSeparator).length());
}

IString patchLine(std::size_t position, const IString& name) {
    return IString(position) + kLineSeparator + name;
}

PatchListModel::PatchListModel(const IProfile& patches, const IString& listName)
    : m_listName(listName), m_newList(listName.isEmpty()) {
    if (m_newList) return;
    for (int n = 1; n <= kPatchLines; ++n) {
        const IString key(n);
        m_lines.push_back(patchLine(std::size_t(n), textOr(patches, key, listName, kBlankPatch)));
    }
}

PatchListModel::AddResult PatchListModel::add(const IString& name) {
    // Tested before the empty name, so a full list answers "full" whatever was typed.
    if (m_lines.size() >= std::size_t(kPatchLines)) return AddResult::full;
    if (name.isEmpty()) return AddResult::empty;
    m_lines.push_back(patchLine(m_lines.size() + 1, name));
    return AddResult::added;
}

bool PatchListModel::replace(long index, const IString& name) {
    // The sign is tested first, as a negative index would turn into a huge one in the cast.
    if (index < 0 || std::size_t(index) >= m_lines.size() || name.isEmpty()) return false;
    m_lines[std::size_t(index)] = patchLine(std::size_t(index) + 1, name);
    return true;
}

PatchListModel::SaveResult PatchListModel::save(IProfile& patches, const IString& title,
                                                const OverwriteQuestion& overwrite) {
    if (title.isEmpty()) return SaveResult::titleMissing;
    // Never written to the file: such a list could not be deleted again.
    if (title == kNumericList) return SaveResult::titleNumeric;
    // Saving an opened list under its own title asks nothing. Without a callback, the answer
    // counts as No.
    const bool replacesOther = m_newList || title != m_listName;
    if (replacesOther && patches.containsApplication(title) && !(overwrite && overwrite()))
        return SaveResult::declined;
    IProfile::Transaction transaction(patches);
    // Clears the application first, so no key outside 1 to 128 survives.
    patches.deleteElementWithApplication(title);
    for (int n = 1; n <= kPatchLines; ++n) {
        const std::size_t i = std::size_t(n - 1);
        // Short lists are filled up: with three lines, keys 4 to 128 get the blank name.
        IString name = i < m_lines.size() ? patchNameOf(m_lines[i]) : IString(kBlankPatch);
        patches.addOrReplaceElementWithKey(IString(n), name, title);
    }
    transaction.commit();
    return SaveResult::saved;
}

}  // namespace settings
