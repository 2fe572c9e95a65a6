#pragma once
// The patch lists of PATCHES.INI as the notebook's MIDI page offers them, and the
// patch-list editor's logic: numbered lines "n - name", the 128-line limit, and a save
// that replaces the list's application in one write.

#include <functional>
#include <vector>

#include "platform/base/IString.hpp"

class IProfile;

namespace settings {

// "Numeric" first, then every application of PATCHES.INI in the profile's order.
std::vector<IString> patchListNames(const IProfile& patches);
// "General MIDI", "Numeric" and "MT-32" (exactly) cannot be deleted.
bool isProtectedPatchList(const IString& name);

// The part of a line after its first " - ".
IString patchNameOf(const IString& line);
IString patchLine(std::size_t position, const IString& name);

class PatchListModel {
  public:
    enum class AddResult { added, empty, full };
    enum class SaveResult { saved, titleMissing, titleNumeric, declined };
    // Answers the question "This patch list already exists - Overwrite?": true for Yes.
    using OverwriteQuestion = std::function<bool()>;

    // An empty name starts a new list; any other reads keys "1" to "128" of that list,
    // a missing key as "(blank)".
    PatchListModel(const IProfile& patches, const IString& listName);

    bool isNewList() const { return m_newList; }
    const IString& listName() const { return m_listName; }
    const std::vector<IString>& lines() const { return m_lines; }

    AddResult add(const IString& name);
    // Puts the name in place of line `index` (from 0); false when there is nothing to do.
    bool replace(long index, const IString& name);
    // Writes the list under `title` (delete, then 128 keys, one file write). Asks before it
    // replaces another list: a new list's, or an opened list's new title.
    SaveResult save(IProfile& patches, const IString& title, const OverwriteQuestion& overwrite);

  private:
    IString m_listName;
    bool m_newList;
    std::vector<IString> m_lines;
};

}  // namespace settings
