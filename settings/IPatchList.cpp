/*
 * Builds the patch-list dialog and turns its buttons into calls on a PatchListModel, which owns
 * the lines and decides what may be added, replaced or saved. The list box mirrors the model's
 * lines in the same order, so a selected index can be used for both. Construction only lays out
 * the controls and fills the list; initializePart() must follow, as it connects the buttons and
 * the selection to their handlers. Each handler passes the field texts to the model and shows its
 * result. A successful save or a cancel ends the modal loop.
 */
#include "settings/IPatchList.hpp"

#include "platform/profile/IProfile.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IListBox.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"
#include "sequence/ProgramIdentity.hpp"
#include "settings/SettingsTexts.hpp"

using namespace settings;

namespace {

constexpr unsigned long kCanvasId = 0x8008;
constexpr ISize kFieldSize{250, 24};
constexpr ISize kLinesSize{250, 240};
constexpr ISize kCompactSize{340, 340};

// The caller owns the button through the returned pointer; the given window serves as both its
// parent and its owner.
std::unique_ptr<IPushButton> push(unsigned long id, IWindow* parent, const char* text) {
    auto made = std::make_unique<IPushButton>(id, parent, parent);
    made->setText(text);
    made->setFont(IFont("WarpSans Bold", 9));
    return made;
}

}  // namespace

const IString IPatchList::readyId = "IPatchList::ready";

const char* IPatchList::defaultTitle() {
    return kPatchListTitle;
}

IFrameWindow::Style IPatchList::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

// Centres the dialog on the screen. A screen exactly kCompactScreenWidth wide still gets the
// compact size. With that size, 340 by 340, a 640 by 480 screen gives the origin (150, 70).
IRectangle IPatchList::defaultFramingSpec() {
    ISize screen = IApplication::current().screenSize();
    ISize size = screen.width() > kCompactScreenWidth ? kPatchListSize : kCompactSize;
    return IRectangle(
        IPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size);
}

IPatchList::IPatchList(unsigned long id, IWindow* parent, IWindow* owner, const IString& listName,
                       int screenWidth, const IRectangle& rect, const IFrameWindow::Style& style,
                       const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title) {
    // The profile has to exist before the model, whose constructor reads the list from it. The
    // model does not keep it, so savePatchList() passes the profile in again.
    m_patches = std::make_unique<IProfile>(kPatchProfileName);
    m_model = std::make_unique<PatchListModel>(*m_patches, listName);

    // Parent of all the controls below, so it is made first. They take the ids from id + 1 to id +
    // 9, which the caller must leave free.
    m_canvas = std::make_unique<IMultiCellCanvas>(kCanvasId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    IWindow* c = m_canvas.get();
    m_titleText = std::make_unique<IStaticText>(id + 1, c, c);
    m_titleText->setText("Title");
    m_title = std::make_unique<IEntryField>(id + 2, c, c);
    m_title->setText(listName);
    m_title->setMinimumSize(kFieldSize);
    m_patchText = std::make_unique<IStaticText>(id + 3, c, c);
    m_patchText->setText("Patch");
    m_patch = std::make_unique<IEntryField>(id + 4, c, c);
    m_patch->setMinimumSize(kFieldSize);
    m_lines = std::make_unique<IListBox>(id + 5, c, c);
    m_lines->setMinimumSize(kLinesSize);
    // The tilde marks the letter after it as the button's mnemonic key.
    m_add = push(id + 6, c, "~Add");
    m_edit = push(id + 7, c, "~Edit");
    m_save = push(id + 8, c, "~Save");
    m_cancel = push(id + 9, c, "~Cancel");

    m_canvas->addToCell(m_titleText.get(), 2, 2);
    m_canvas->addToCell(m_title.get(), 4, 2);
    m_canvas->addToCell(m_patchText.get(), 2, 4);
    m_canvas->addToCell(m_patch.get(), 4, 4);
    // Column 4, row 6, one column wide and nine rows high: the list spans rows 6 to 14, beside the
    // four buttons in rows 6 to 12 of column 6.
    m_canvas->addToCell(m_lines.get(), 4, 6, 1, 9);
    m_canvas->addToCell(m_add.get(), 6, 6);
    m_canvas->addToCell(m_edit.get(), 6, 8);
    m_canvas->addToCell(m_save.get(), 6, 10);
    m_canvas->addToCell(m_cancel.get(), 6, 12);
    setClient(m_canvas.get());
    showLines();
    // The object is deleted along with its window, so it has to be created with new and its
    // creator must not delete it too.
    setAutoDeleteObject(true);
}

// m_connections and m_connected are parallel: entry i of one was attached to entry i of the other.
// The handlers are detached here, while the controls still exist.
IPatchList::~IPatchList() {
    for (std::size_t i = 0; i < m_connections.size(); ++i)
        m_connections[i]->stopHandlingNotificationsFor(*m_connected[i]);
}

// Meant to run once. A second call would attach another connection to each button, and one click
// on Add would then add two lines.
bool IPatchList::makeConnections() {
    const std::pair<IWindow*, std::function<void()>> wiring[] = {
        {m_add.get(), [this] { addPatch(); }},
        {m_edit.get(), [this] { replacePatch(); }},
        {m_save.get(), [this] { savePatchList(); }},
        {m_cancel.get(), [this] { dismiss(0); }}};
    for (const auto& [button, action] : wiring) {
        m_connections.push_back(std::make_unique<IConnection>(IButton::buttonClickId, action));
        m_connections.back()->handleNotificationsFor(*button);
        m_connected.push_back(button);
    }
    m_connections.push_back(
        std::make_unique<IConnection>(IListBox::selectId, [this] { selectPatch(); }));
    m_connections.back()->handleNotificationsFor(*m_lines);
    m_connected.push_back(m_lines.get());
    // Brings the patch field in step with a selection that already exists; with none it changes
    // nothing.
    selectPatch();
    return true;
}

IPatchList& IPatchList::initializePart() {
    makeConnections();
    // Sent after the wiring, so an observer that reacts to it finds the buttons working.
    notifyObservers(readyId);
    return *this;
}

void IPatchList::showLines() {
    m_lines->removeAll();
    for (const IString& line : m_model->lines()) m_lines->addAsLast(line);
}

void IPatchList::message(const IString& text) {
    IMessageBox box(this);
    box.show(text, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

// A list opened from the file already has all its 128 lines, so Add answers "full" there and names
// are changed with Edit. Add is of use for a new list.
void IPatchList::addPatch() {
    switch (m_model->add(m_patch->text())) {
        case PatchListModel::AddResult::full:
            message(kMaximumReachedText);
            break;
        case PatchListModel::AddResult::added:
            // The model has put the number in front of the name, so its last line is shown rather
            // than the text of the field.
            m_lines->addAsLast(m_model->lines().back());
            m_patch->setText("");
            break;
        case PatchListModel::AddResult::empty:
            break;
    }
    m_patch->setFocus();
}

void IPatchList::replacePatch() {
    const long selected = m_lines->selection();
    // The selection is passed on unchecked; the model refuses a negative index, one past the end
    // and an empty name. The casts below are reached only with an index it accepted.
    if (!m_model->replace(selected, m_patch->text())) return;
    m_lines->setItemText(std::size_t(selected), m_model->lines()[std::size_t(selected)]);
}

void IPatchList::selectPatch() {
    if (m_selecting) return;
    // Keeps the handler from running inside itself, should one of the calls below raise another
    // selection event.
    m_selecting = true;
    const long selected = m_lines->selection();
    // The field gets the name without its number: "5 - Piano" becomes "Piano", and replace() puts
    // the number back.
    if (selected != IListBox::notFound) m_patch->setText(patchNameOf(m_lines->itemText(selected)));
    m_selecting = false;
}

void IPatchList::savePatchList() {
    const IString title = m_title->text();
    // The model calls this only when the save would replace another list. The first button, Yes,
    // is the default.
    auto overwrite = [this] {
        IMessageBox box(this);
        return box.show(kOverwriteQuestionText, IMessageBox::yesNoButton | IMessageBox::defButton1 |
                                                    IMessageBox::moveable) == IMessageBox::yes;
    };
    PatchListModel::SaveResult result;
    try {
        result = m_model->save(*m_patches, title, overwrite);
    } catch (const IAccessError& failure) {
        // The dialog stays open after a failed write, so the edited lines are still there for
        // another try.
        message(IString(kWriteFailedText) + failure.text());
        return;
    }
    switch (result) {
        case PatchListModel::SaveResult::titleMissing:
            message(kTitleMissingText);
            m_title->setFocus();
            return;
        case PatchListModel::SaveResult::titleNumeric:
            message(kNumericTitleText);
            m_title->setFocus();
            return;
        case PatchListModel::SaveResult::declined:
            return;
        case PatchListModel::SaveResult::saved:
            // Set before the modal loop ends, so the caller can read savedTitle() as soon as it
            // sees the result 1.
            m_savedTitle = title;
            dismiss(1);
            return;
    }
}
