/*
 * Checks how the patch lists in PATCHES.INI are deleted, added, edited and saved under another
 * title, both from the notebook and in the list editor itself. SetUp writes three full lists, and
 * a test then works through openNotebook() or on an IPatchList it builds directly. Message boxes
 * are answered by boxAnswer and collected in boxes, modal editors by modalAnswer, so an answer has
 * to be set before the press that needs it. Results are read from the controls and from the
 * profile.
 */
#include <gtest/gtest.h>

#include "platform/profile/IProfile.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IListBox.hpp"
#include "platform/ui/IScreenshot.hpp"
#include "settings/IPatchList.hpp"
#include "settings/Settings.hpp"
#include "settings/SettingsTexts.hpp"
#include "tests/settings/window/SettingsWindowFixture.hpp"

using namespace settings;

namespace {

class PatchListWindows : public SettingsWindowFixture {
  protected:
    // The base SetUp comes first, then each list gets keys 1 to 128 with its own name in the
    // value: key 7 of "MT-32" is "MT-32 7". A value therefore tells which list it belongs to.
    void SetUp() override {
        SettingsWindowFixture::SetUp();
        IProfile patches("PATCHES.INI");
        for (const char* list : {"General MIDI", "Roland GS", "MT-32"})
            for (int n = 1; n <= 128; ++n)
                patches.addOrReplaceElementWithKey(IString(n), IString(list) + " " + IString(n),
                                                   list);
    }
    void TearDown() override {
        // The notebook is destroyed before the base fixture takes down what it set up.
        notebook.reset();
        SettingsWindowFixture::TearDown();
    }
    Settings& openNotebook() {
        // The wrapper, transport and colour record are null, as the patch lists need none of them.
        // With auto-delete off below, the unique_ptr stays the owner of the window.
        notebook = std::make_unique<Settings>(nullptr, nullptr, nullptr, kSettingsId,
                                              IWindow::desktopWindow(), nullptr);
        notebook->setAutoDeleteObject(false);
        notebook->initializePart();
        notebook->show();
        IUserInput::pickTab(*notebook->controls().notebook, 2);
        settle();
        return *notebook;
    }
    IListBox& lists() { return *notebook->controls().midi.patchLists; }
    // Gives the zero-based row, or -1 when the name is not in the box. Callers that cast the
    // result to std::size_t need a name that is present, since -1 would become a huge index.
    long rowOf(const char* name) {
        for (unsigned long i = 0; i < lists().count(); ++i)
            if (lists().itemText(i) == name) return long(i);
        return -1;
    }
    static void type(IEntryField& field, const IString& text) {
        // The field is emptied first, so the typed keys make up its whole text instead of adding
        // to it.
        field.setText("");
        field.setFocus();
        settle();
        IUserInput::typeText(field, text);
        settle();
    }
    std::unique_ptr<Settings> notebook;
};

}  // namespace

// Del refuses the default lists (exact names) and asks before any other; No keeps it,
// Yes removes it from the file and the box and selects "Numeric".
TEST_F(PatchListWindows, DeleteRefusesDefaultsAndAsks) {
    openNotebook();
    IUserInput::selectListRow(lists(), std::size_t(rowOf("General MIDI")));
    press(*notebook->controls().midi.remove);
    EXPECT_TRUE(askedAbout(kCannotDeleteText));
    EXPECT_EQ(boxes.back().title, "Settings");
    // Empties the record, so the checks that follow see only the boxes opened from here on.
    boxes.clear();
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    IUserInput::selectListRow(lists(), std::size_t(rowOf("Roland GS")));
    press(*notebook->controls().midi.remove);
    EXPECT_TRUE(askedAbout(kDeleteQuestionText));
    EXPECT_NE(rowOf("Roland GS"), -1);
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::yes; };
    press(*notebook->controls().midi.remove);
    EXPECT_EQ(rowOf("Roland GS"), -1);
    EXPECT_EQ(lists().selection(), 0);
    EXPECT_FALSE(IProfile("PATCHES.INI").containsApplication("Roland GS"));
}

// Add runs the editor: three names and a title saved give keys 1-3 and 125 "(blank)", and
// the notebook selects the new list. Edit on "Numeric" opens nothing.
TEST_F(PatchListWindows, AddedListIsSavedAndSelected) {
    openNotebook();
    int editors = 0;
    modalAnswer = [&](IFrameWindow& frame) -> unsigned long {
        auto* editor = dynamic_cast<IPatchList*>(&frame);
        if (!editor) return 0;
        ++editors;
        editor->show();
        IUserInput::activate(*editor);
        settle();
        // Focus starts on the title, so finding it on the patch field after Add shows that the
        // refused empty name moved it there.
        editor->titleField().setFocus();
        press(editor->addButton());
        EXPECT_EQ(editor->lines().count(), 0u) << "an empty name adds nothing";
        EXPECT_TRUE(editor->patchField().hasFocus());
        for (const char* name : {"Piano", "Strings", "Pad"}) {
            type(editor->patchField(), name);
            press(editor->addButton());
        }
        EXPECT_EQ(editor->patchField().text(), "");
        type(editor->titleField(), "My Synth");
        saveScreenshotIfRequested(*editor, "patch-list-editor");
        press(editor->saveButton());
        return editor->result();
    };
    press(*notebook->controls().midi.add);
    EXPECT_EQ(editors, 1);
    IProfile patches("PATCHES.INI");
    EXPECT_EQ(patches.elementWithKey("2", "My Synth"), "Strings");
    // Key 4 is the first one after the three names; the count of 128 below shows that the filling
    // goes on to the end.
    EXPECT_EQ(patches.elementWithKey("4", "My Synth"), "(blank)");
    EXPECT_EQ(patches.numberOfKeys("My Synth"), 128u);
    ASSERT_NE(rowOf("My Synth"), -1);
    EXPECT_EQ(lists().selection(), rowOf("My Synth"));

    // Row 0 is "Numeric". The counter staying at 1 means that modalAnswer met no second editor.
    IUserInput::selectListRow(lists(), 0);
    press(*notebook->controls().midi.edit);
    EXPECT_EQ(editors, 1) << "Numeric has nothing to edit";
}

// The editor on a list: the 129th line is refused; the seventh line selected fills the
// field, Edit puts "Pad" in its place; a name holding " - " survives; saving under another
// list's title asks, and No writes nothing.
TEST_F(PatchListWindows, EditorLinesAndTheRenameQuestion) {
    {
        // The inner scope ends this profile object before the editor reads the list.
        IProfile patches("PATCHES.INI");
        patches.addOrReplaceElementWithKey("7", "Strings", "Roland GS");
        patches.addOrReplaceElementWithKey("8", "Lead - Bright", "Roland GS");
    }
    IPatchList editor(kPatchListId, IWindow::desktopWindow(), nullptr, "Roland GS", 1280);
    editor.setAutoDeleteObject(false);
    editor.initializePart();
    editor.show();
    settle();
    ASSERT_EQ(editor.lines().count(), 128u);
    type(editor.patchField(), "one more");
    press(editor.addButton());
    EXPECT_TRUE(askedAbout(kMaximumReachedText));
    EXPECT_EQ(editor.lines().count(), 128u);
    // Rows count from 0 and keys from 1, so row 6 shows key 7 and row 7 shows key 8.
    IUserInput::selectListRow(editor.lines(), 6);
    settle();
    EXPECT_EQ(editor.patchField().text(), "Strings");
    type(editor.patchField(), "Pad");
    press(editor.editButton());
    EXPECT_EQ(editor.lines().itemText(6), "7 - Pad");
    // This row starts with its number and " - " like the others, and the name holds the same
    // separator again. Cutting at the last one would leave just "Bright" in the field.
    IUserInput::selectListRow(editor.lines(), 7);
    settle();
    EXPECT_EQ(editor.patchField().text(), "Lead - Bright");

    boxes.clear();
    boxAnswer = [](const IMessageBox::Question&) { return IMessageBox::no; };
    type(editor.titleField(), "MT-32");
    press(editor.saveButton());
    EXPECT_TRUE(askedAbout(kOverwriteQuestionText));
    EXPECT_EQ(boxes.back().title, "Patch List");
    EXPECT_TRUE(editor.isVisible());
    // Key 7 still has the value from SetUp, although the editor holds "Pad" in that line.
    EXPECT_EQ(IProfile("PATCHES.INI").elementWithKey("7", "MT-32"), "MT-32 7");

    // Back to the title the editor was opened with: this save closes it with 1 and carries the
    // edits made before the refused save.
    type(editor.titleField(), "Roland GS");
    press(editor.saveButton());
    EXPECT_EQ(editor.result(), 1u);
    IProfile patches("PATCHES.INI");
    EXPECT_EQ(patches.elementWithKey("7", "Roland GS"), "Pad");
    EXPECT_EQ(patches.elementWithKey("8", "Roland GS"), "Lead - Bright");
}
