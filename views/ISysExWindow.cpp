/*
 * Runs the System Exclusive librarian: m_library holds the messages, and the list shows a copy of
 * them as text. Buttons and menu commands change the library, after which showMessages rebuilds
 * the rows, except that an edit updates its one row in place. A row is tied to its message only by
 * index, so the two must be kept in the same order. Files are read or prepared in full before the
 * library or the disk is touched. The constructor attaches the menu and close handlers, but the
 * buttons do nothing until initializePart has run.
 */
#include "views/ISysExWindow.hpp"

#include <filesystem>

#include "engine/wrapper/IRealTimeMidi.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IFileDialog.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IResourceLibrary.hpp"
#include "views/HideOnCloseHandler.hpp"
#include "views/ISysExEvent.hpp"
#include "views/ISysExMessageObject.hpp"
#include "views/SysExLibrarianTexts.hpp"
#include "views/SysExTransmit.hpp"
#include "views/SyxFile.hpp"
#include "views/ToolWindowPlacement.hpp"

namespace {

constexpr unsigned long kClientId = 0x8008;
// The first width that counts as roomy: a screen 800 wide gets the 83 wide button column, one 801
// wide gets 92.
constexpr int kCompactScreenWidth = 801;

void registerMenu(unsigned long id) {
    IResourceLibrary& library = IResourceLibrary::current();
    // The resource is registered once and then shared. Its item ids are built from the id of the
    // first window to get here, so every window that uses it must have that same id.
    if (library.menu(kLibrarianMenuResource)) return;
    auto item = [](unsigned long itemId, const char* text) {
        IMenuItemResource made;
        made.id = itemId;
        made.text = text;
        return made;
    };
    IMenuItemResource separator;
    separator.separator = true;
    IMenuItemResource file = item(id + 10, "~File");
    file.hasSubmenu = true;
    file.submenu = {item(id + kOpenCommand, "~Open"), item(id + kSaveCommand, "~Save"), separator,
                    item(id + kExitCommand, "E~xit")};
    library.addMenu(kLibrarianMenuResource, {file});
}

}  // namespace

// The menu's commands.
class ISysExWindow::MenuHandler : public ICommandHandler {
  public:
    explicit MenuHandler(ISysExWindow& window) : m_window(window) {}

  protected:
    bool command(ICommandEvent& event) override {
        // Command ids are the window's id plus an offset, matching registerMenu. The subtraction
        // is unsigned, so an id below the window's wraps round to a huge number and matches no
        // command.
        const unsigned long offset = event.commandId() - m_window.id();
        if (offset == kOpenCommand)
            m_window.askOpen();
        else if (offset == kSaveCommand)
            m_window.askSave();
        else if (offset == kExitCommand)
            m_window.exitWindow();
        else
            return false;
        return true;
    }

  private:
    ISysExWindow& m_window;
};

const char* ISysExWindow::defaultTitle() {
    return kLibrarianTitle;
}

IFrameWindow::Style ISysExWindow::defaultStyle() {
    return IFrameWindow::titleBar | IFrameWindow::systemMenu | IFrameWindow::minimizeButton |
           IFrameWindow::sizingBorder | IFrameWindow::windowList;
}

IRectangle ISysExWindow::defaultFramingSpec() {
    return rectangleFromTopLeft(50, 70, 580, 362);
}

ISysExWindow::ISysExWindow(unsigned long id, IWindow* parent, IWindow* owner, IRealTimeMidi* midi,
                           int screenWidth, const IRectangle& rect,
                           const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), m_midi(midi) {
    // The menu bar names the resource, so the resource has to be registered before the bar is
    // created.
    registerMenu(id);
    m_menuBar = std::make_unique<IMenuBar>(kLibrarianMenuResource, this);
    buildControls(id, screenWidth);
    m_closeHandler = std::make_unique<HideOnCloseHandler>(*this);
    m_closeHandler->handleEventsFor(this);
    m_menuHandler = std::make_unique<MenuHandler>(*this);
    m_menuHandler->handleEventsFor(this);
}

void ISysExWindow::buildControls(unsigned long id, int screenWidth) {
    m_client = std::make_unique<IMultiCellCanvas>(kClientId, this, this);
    m_client->setFont(IFont("WarpSans", 9));
    IMultiCellCanvas* c = m_client.get();
    m_buttons = std::make_unique<IMultiCellCanvas>(id + 1, c, c);
    IMultiCellCanvas* b = m_buttons.get();
    auto button = [&](unsigned long buttonId, const char* text) {
        auto made = std::make_unique<IPushButton>(buttonId, b, b);
        made->setText(text);
        made->setFont(IFont("WarpSans Bold", 9));
        return made;
    };
    m_transmit = button(id + 2, "~Transmit");
    m_edit = button(id + 3, "~Edit");
    m_delete = button(id + 4, "~Delete");
    m_add = button(id + 5, "~Add");
    m_sendAll = button(id + 19, "~Send All");
    // The buttons take the even rows 2, 4, 6, 8 and 10, which leaves the odd rows between them as
    // gaps. The order on screen is that of this loop, not that of creation.
    unsigned long row = 2;
    for (IPushButton* each :
         {m_transmit.get(), m_add.get(), m_edit.get(), m_delete.get(), m_sendAll.get()}) {
        b->addToCell(each, 2, row);
        row += 2;
    }
    b->setMinimumSize(ISize(screenWidth < kCompactScreenWidth ? 83 : 92, 275));

    m_list = std::make_unique<IContainerControl>(id + 6, c, c);
    // Each column reads its text through a pointer to a member of the row object, so changing that
    // member and refreshing the list is enough to change what is shown.
    m_numberColumn = std::make_unique<IContainerColumn>(&ISysExMessageObject::number);
    m_descriptionColumn = std::make_unique<IContainerColumn>(&ISysExMessageObject::description);
    m_sizeColumn = std::make_unique<IContainerColumn>(&ISysExMessageObject::size);
    m_numberColumn->setHeadingText("Event").setDisplayWidth(25);
    m_descriptionColumn->setHeadingText("Description").setDisplayWidth(370);
    m_sizeColumn->setHeadingText("Size").setDisplayWidth(25);
    m_list->addColumn(m_numberColumn.get())
        .addColumn(m_descriptionColumn.get())
        .addColumn(m_sizeColumn.get());
    m_list->setMinimumSize(ISize(400, 240));
    c->addToCell(m_list.get(), 1, 1);
    c->addToCell(b, 2, 1);
    // The list's cell is the expandable one in both directions, so a resized window gives the
    // space to the list and not to the buttons.
    c->setColumnWidth(1, 0, true);
    c->setRowHeight(1, 0, true);
    setClient(c);
}

ISysExWindow::~ISysExWindow() {
    // This order must match the wiring table in initializePart, since connection i is detached
    // from button i. The loop is bounded by the connections, so it does nothing when
    // initializePart was never called.
    IPushButton* buttons[] = {m_transmit.get(), m_edit.get(), m_delete.get(), m_add.get(),
                              m_sendAll.get()};
    for (std::size_t i = 0; i < m_connections.size(); ++i)
        m_connections[i]->stopHandlingNotificationsFor(*buttons[i]);
    m_closeHandler->stopHandlingEventsFor(this);
    m_menuHandler->stopHandlingEventsFor(this);
    // The list is destroyed here, ahead of the columns it refers to, which live until the members
    // are torn down.
    m_list.reset();
}

ISysExWindow& ISysExWindow::initializePart() {
    using Action = void (ISysExWindow::*)();
    // One entry for each button. Its position is also its index in m_connections, which the
    // destructor relies on, and the table is meant to be applied once per window.
    const std::pair<IPushButton*, Action> wiring[] = {
        {m_transmit.get(), &ISysExWindow::transmitSelected},
        {m_edit.get(), &ISysExWindow::editSelected},
        {m_delete.get(), &ISysExWindow::deleteSelected},
        {m_add.get(), &ISysExWindow::addMessage},
        {m_sendAll.get(), &ISysExWindow::sendAll}};
    for (const auto& [control, action] : wiring) {
        m_connections.push_back(
            std::make_unique<IConnection>(IButton::buttonClickId, this, action));
        m_connections.back()->handleNotificationsFor(*control);
    }
    return *this;
}

// Rebuilds every row from the library, so any pointer to an old row is invalid afterwards. The
// selection is restored by position, not by message: after deleting index 2 of five, the message
// that was at 3 is selected. After deleting index 4, the last, no row is reselected.
void ISysExWindow::showMessages() {
    const long selected = selectedIndex();
    m_list->disableUpdate();
    m_list->deleteAllObjects();
    std::size_t index = 0;
    for (const SysExMessageStruct& message : m_library.messages()) {
        // The index stored in the row is the message's position in the library, separate from the
        // number shown in the first column. Both go stale if the library changes without a
        // rebuild.
        m_list->addObject(new ISysExMessageObject(*this, index++, IString(message.number),
                                                  message.description,
                                                  IString(long(message.bytes.size()))));
    }
    if (selected >= 0 && std::size_t(selected) < m_library.size())
        m_list->setSelected(m_list->objectAt(std::size_t(selected)));
    m_list->enableUpdate();
}

// Gives -1 when nothing is selected, which callers must test before converting to an unsigned
// index. Only the first selected row counts.
long ISysExWindow::selectedIndex() const {
    const std::vector<IContainerObject*> selected = m_list->selectedObjects();
    if (selected.empty()) return -1;
    const auto* object = dynamic_cast<const ISysExMessageObject*>(selected.front());
    return object ? long(object->index()) : -1;
}

void ISysExWindow::clearMessages() {
    m_library.clearMessages();
    showMessages();
}

ILinkedSequence<CEvent> ISysExWindow::storeToTrack(bool withDescriptions) const {
    return m_library.toEvents(withDescriptions);
}

// The library takes its messages from the caller's list, passed as a modifiable reference, and the
// rows are rebuilt to match.
void ISysExWindow::loadFromTrack(ILinkedSequence<CEvent>& sysExList) {
    m_library.loadFromTrack(sysExList);
    showMessages();
}

void ISysExWindow::exitWindow() {
    // The state is read before hiding, because a hidden window can no longer be the active one.
    // Activation is passed on only if this window had it, so hiding it from the background does
    // not pull the user away from another window.
    const bool wasActive = isActive();
    hide();
    if (!wasActive) return;
    if (auto* frame = dynamic_cast<IFrameWindow*>(owner()))
        frame->activate();
    else if (owner())
        owner()->setFocus();
}

void ISysExWindow::sendAll() {
    // Without a MIDI object there is nowhere to send, and the request is silently dropped.
    // Otherwise the messages go out one after another in library order.
    if (!m_midi) return;
    for (const SysExMessageStruct& message : m_library.messages())
        transmitSysEx(m_midi->outputInstance(), message.bytes);
}

void ISysExWindow::transmitSelected() {
    const long selected = selectedIndex();
    if (selected < 0 || !m_midi) return;
    transmitSysEx(m_midi->outputInstance(), m_library.messages()[std::size_t(selected)].bytes);
}

void ISysExWindow::editSelected() {
    const long selected = selectedIndex();
    if (selected >= 0) {
        // A selectedIndex of 0 or more means the first selected object has already passed this
        // same cast, so the result cannot be null.
        auto* object = dynamic_cast<ISysExMessageObject*>(m_list->selectedObjects().front());
        openMessage(*object);
    }
    m_library.setModified();
}

void ISysExWindow::deleteSelected() {
    const long selected = selectedIndex();
    // With no selection the index passed is size(), one past the last message: 3 for a library of
    // three.
    m_library.deleteAt(selected < 0 ? m_library.size() : std::size_t(selected));
    showMessages();
}

void ISysExWindow::addMessage() {
    m_library.addMessage();
    showMessages();
}

// The single path for editing, shared by the edit button and by opening a row. The index is
// checked first, since a row may carry a position that the library no longer has.
void ISysExWindow::openMessage(const ISysExMessageObject& object) {
    const std::size_t index = object.index();
    if (index >= m_library.size()) return;
    // The editor works on these copies, so cancelling leaves the library untouched. They are
    // declared before the editor because it keeps references to them.
    SysExBytes bytes = m_library.messages()[index].bytes;
    std::string description = m_library.messages()[index].description;
    ISysExEvent editor(ISysExEvent::windowId, IWindow::desktopWindow(), m_list.get(), bytes,
                       description);
    editor.initializePart();
    // 1 is the value the editor passes to dismiss after its checks succeed; any other result
    // counts as cancelled.
    if (editor.showModally() != 1) return;
    m_library.setMessage(index, bytes, description);
    // The row is changed in place: its object may be the one whose open action runs.
    if (auto* row = dynamic_cast<ISysExMessageObject*>(m_list->objectAt(index))) {
        row->description = description;
        // The size shown is the byte count taken again from the edited copy, so a message that
        // grew from 6 to 8 bytes now reads 8.
        row->size = IString(long(bytes.size()));
    }
    m_list->refreshObjects();
}

void ISysExWindow::askOpen() {
    IFileDialog::Settings settings;
    settings.setTitle(kOpenDialogTitle).setFileName(kSyxPattern).setOpenDialog();
    IFileDialog dialog(IWindow::desktopWindow(), this, settings);
    // The dialog only supplies a name. All checks and questions are in openFile, which works the
    // same for a name that comes from elsewhere.
    if (dialog.pressedOK()) openFile(dialog.fileName().str());
}

void ISysExWindow::askSave() {
    IFileDialog::Settings settings;
    settings.setTitle(kSaveDialogTitle).setFileName(kSyxPattern).setSaveAsDialog();
    IFileDialog dialog(IWindow::desktopWindow(), this, settings);
    if (dialog.pressedOK()) saveFile(dialog.fileName().str());
}

void ISysExWindow::showError(const std::string& text) {
    IMessageBox box(this);
    box.show(IString(text), IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

void ISysExWindow::openFile(const std::string& name) {
    std::error_code error;
    // The error_code form reports a failed lookup as false instead of throwing, so a missing file,
    // a folder and an unreadable path all end in the same message.
    if (!std::filesystem::is_regular_file(name, error)) {
        showError(kCantOpenFile + name);
        return;
    }
    // The file is read before the user is asked about replacing messages, so a bad file never
    // leads to that question and leaves the library as it was.
    const SyxReadResult read = readSyxFile(name);
    if (!read.ok) {
        showError(read.problem);
        return;
    }
    // An empty library has nothing to lose, so the question is skipped. Any answer but yes,
    // including closing the box, abandons what was read.
    if (m_library.size() > 0) {
        IMessageBox box(this);
        if (box.show(kOverwriteEvents, IMessageBox::yesNoButton | IMessageBox::queryIcon |
                                           IMessageBox::defButton1 | IMessageBox::moveable) !=
            IMessageBox::yes)
            return;
    }
    m_library.takeFileMessages(read.messages);
    showMessages();
}

void ISysExWindow::saveFile(const std::string& name) {
    std::error_code error;
    if (std::filesystem::exists(name, error)) {
        IMessageBox box(this);
        if (box.show(kFileExists, IMessageBox::yesNoButton | IMessageBox::queryIcon |
                                      IMessageBox::moveable) != IMessageBox::yes)
            return;
    }
    std::vector<SysExBytes> messages;
    int badNumber = 0;
    // Every message is converted before the file is opened for writing. One bad message stops the
    // save with its number, and an existing file keeps its contents even though the user agreed to
    // replace it.
    if (!m_library.fileMessages(messages, badNumber)) {
        showError("Message " + std::to_string(badNumber) +
                  " is not a whole System Exclusive message: nothing was written to " + name);
        return;
    }
    if (!writeSyxFile(name, messages)) {
        showError(kCantCreateFile + name);
        return;
    }
    // Reached only after a successful write, so a refused or failed save does not mark the library
    // as saved.
    m_library.markSaved();
}

// Called by the container when a row is opened. It hands over this very object, which is why
// openMessage must not rebuild the list: that would delete the row while its own method is still
// running.
void ISysExMessageObject::open(IContainerControl*) {
    m_window.openMessage(*this);
}
