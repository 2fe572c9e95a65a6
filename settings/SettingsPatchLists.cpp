// The MIDI page's patch lists: Add and Edit run the patch-list editor, Del removes a list
// from PATCHES.INI after asking; the three default lists stay.

#include <memory>

#include "platform/profile/IProfile.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "sequence/ProgramIdentity.hpp"
#include "settings/IPatchList.hpp"
#include "settings/PatchLists.hpp"
#include "settings/ProfileReads.hpp"
#include "settings/Settings.hpp"
#include "settings/SettingsTexts.hpp"

using namespace settings;

unsigned long Settings::runPatchListEditor(const IString& name, IString& savedTitle) {
    auto editor = std::make_unique<IPatchList>(kPatchListId, IWindow::desktopWindow(), this, name,
                                               m_screenWidth);
    editor->setAutoDeleteObject(false);
    editor->initializePart();
    const unsigned long result = editor->showModally();
    savedTitle = editor->savedTitle();
    return result;
}

// The saved list is selected; else the stored "Patch Type", so that Apply finds one.
void Settings::refillPatchLists(const IString& select) {
    IProfile patches(kPatchProfileName);
    std::vector<IString> names = patchListNames(patches);
    m_controls->fillPatchLists(names);
    long index = patchListIndex(names, select);
    if (index < 0)
        index = patchListIndex(names, textOr(*m_profile, "Patch Type", kPatchNamesApp, ""));
    if (index >= 0) m_controls->midi.patchLists->select(std::size_t(index));
}

void Settings::addPatchList() {
    IString saved;
    if (runPatchListEditor("", saved) == 1) refillPatchLists(saved);
}

void Settings::editPatchList() {
    IListBox& box = *m_controls->midi.patchLists;
    const long selected = box.selection();
    if (selected == IListBox::notFound) return;
    const IString name = box.itemText(std::size_t(selected));
    // Built in: there is nothing in the file to edit.
    if (name == kNumericList) return;
    IString saved;
    if (runPatchListEditor(name, saved) == 1) refillPatchLists(saved);
}

void Settings::deletePatchList() {
    IListBox& box = *m_controls->midi.patchLists;
    const long selected = box.selection();
    if (selected == IListBox::notFound) return;
    const IString name = box.itemText(std::size_t(selected));
    IMessageBox messages(this);
    if (isProtectedPatchList(name)) {
        messages.show(kCannotDeleteText,
                      IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
        return;
    }
    if (messages.show(kDeleteQuestionText, IMessageBox::yesNoButton | IMessageBox::queryIcon |
                                               IMessageBox::moveable) != IMessageBox::yes)
        return;
    IProfile patches(kPatchProfileName);
    patches.deleteElementWithApplication(name);
    box.remove(std::size_t(selected));
    box.select(0);
}
