/*
 * Builds the drum-map window and wires its controls to the editor's actions. The constructor opens
 * the drum profile, makes sure it holds a list, creates the controls and fills the list box;
 * initializePart then connects the buttons and the in-place edit handler and announces readyId.
 * Clicks reach the window's methods through IConnection objects, and the end of a cell edit
 * reaches endKeyEdit through DrumEditHandler. The destructor undoes this wiring while the controls
 * still exist. showDrumMapper runs the whole sequence.
 */
#include "settings/IDrumMapper.hpp"

#include "platform/profile/IProfile.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICnrHandler.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IListBox.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/ISetCanvas.hpp"
#include "platform/ui/IStaticText.hpp"
#include "sequence/ProgramIdentity.hpp"
#include "settings/DrumLists.hpp"
#include "settings/DrumMapTexts.hpp"
#include "settings/IDrumObject.hpp"
#include "settings/SettingsTexts.hpp"

using namespace settings;

namespace {

constexpr unsigned long kCanvasId = 0x8008;
constexpr ISize kNameSize{260, 24};
constexpr ISize kButtonSize{70, 26};
// Normal and compact (screens of 800 pixels or less).
constexpr ISize kListsSize[] = {{260, 110}, {250, 80}};
constexpr ISize kContainerSize[] = {{365, 300}, {355, 250}};

// Hands the end of every in-place edit to the editor's check.
class DrumEditHandler : public ICnrEditHandler {
  public:
    explicit DrumEditHandler(IDrumMapper& mapper) : m_mapper(mapper) {}

  protected:
    bool endEdit(ICnrEndEditEvent& event) override {
        m_mapper.endKeyEdit(event.object());
        // Marks the event as handled, so it is not passed on to further handlers.
        return true;
    }

  private:
    // Not owned: the mapper must outlive the handler, which it does by holding it in
    // m_editHandler.
    IDrumMapper& m_mapper;
};

std::unique_ptr<IPushButton> push(unsigned long id, IWindow* parent, const char* text) {
    auto made = std::make_unique<IPushButton>(id, parent, parent);
    made->setText(text);
    made->setFont(IFont("WarpSans Bold", 9));
    made->setMinimumSize(kButtonSize);
    return made;
}

std::unique_ptr<ISetCanvas> buttonDeck(unsigned long id, IWindow* parent, bool vertical) {
    auto deck = std::make_unique<ISetCanvas>(id, parent, parent);
    // One deck of four: a column beside the lists, a row under the records.
    deck->setDeckOrientation(vertical ? ISetCanvas::vertical : ISetCanvas::horizontal)
        .setDeckCount(1);
    return deck;
}

}  // namespace

const IString IDrumMapper::readyId = "IDrumMapper::ready";

const char* IDrumMapper::defaultTitle() {
    return kDrumMapTitle;
}

IFrameWindow::Style IDrumMapper::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

IRectangle IDrumMapper::defaultFramingSpec() {
    ISize screen = IApplication::current().screenSize();
    ISize size = screen.width() > kCompactScreenWidth ? kDrumMapperSize : kCompactDrumMapperSize;
    // Centres the frame: on a 1024 x 768 screen the 405 x 575 window starts at x = 309, y = 96
    // (integer division).
    return IRectangle(
        IPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size);
}

IDrumMapper::IDrumMapper(unsigned long id, IWindow* parent, IWindow* owner, IRealTimeMidi* wrapper,
                         int screenWidth, const IRectangle& rect, const IFrameWindow::Style& style,
                         const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), m_wrapper(wrapper) {
    m_drums = std::make_unique<IProfile>(kDrumProfileName);
    // Must come before the list box is filled below, so that an empty profile still shows the
    // default list.
    ensureDefaultDrumList(*m_drums);
    // The controls' size follows the screenWidth argument, while the default frame size follows
    // the application's own screen size. A caller that relies on the default rectangle should pass
    // the same width.
    buildControls(id, screenWidth <= kCompactScreenWidth);
    for (const IString& list : m_drums->applicationNames()) m_lists->addAsLast(list);
    // No list is open yet, so the records and their buttons stay disabled.
    m_editArea->disable();
    setClient(m_canvas.get());
    setAutoDeleteObject(true);
}

// The children take id + 1 to id + 15, so 16200 uses 16201 to 16215. Each canvas or deck is made
// before the controls placed in it, because they need its pointer as parent and owner.
void IDrumMapper::buildControls(unsigned long id, bool compact) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kCanvasId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    IWindow* c = m_canvas.get();
    m_listsText = std::make_unique<IStaticText>(id + 1, c, c);
    m_listsText->setText(kDrumMapListText);
    m_lists = std::make_unique<IListBox>(id + 2, c, c);
    // The bool serves as the index: false picks 260 x 110, true picks 250 x 80.
    m_lists->setMinimumSize(kListsSize[compact]);
    m_listButtons = buttonDeck(id + 3, c, true);
    m_add = push(id + 4, m_listButtons.get(), "~Add");
    m_editList = push(id + 5, m_listButtons.get(), "~Edit");
    m_delete = push(id + 6, m_listButtons.get(), "~Del");
    m_default = push(id + 7, m_listButtons.get(), "De~f");
    m_name = std::make_unique<IEntryField>(id + 8, c, c);
    m_name->setLimit(kDrumListNameLimit);
    // The name starts read-only, matching the state with no open list.
    m_name->disableDataUpdate();
    m_name->setMinimumSize(kNameSize);

    m_editArea = std::make_unique<IMultiCellCanvas>(id + 9, c, c);
    IWindow* e = m_editArea.get();
    m_container = std::make_unique<IContainerControl>(id + 10, e, e);
    m_container->setMinimumSize(kContainerSize[compact]);
    m_nameColumn = std::make_unique<IContainerColumn>(&IDrumObject::instrumentName);
    m_keyColumn = std::make_unique<IContainerColumn>(&IDrumObject::key);
    m_keyNameColumn = std::make_unique<IContainerColumn>(&IDrumObject::keyName);
    m_nameColumn->setHeadingText(kInstrumentNameHeading).setDisplayWidth(180).enableDataUpdate();
    m_keyColumn->setHeadingText(kKeyHeading).setDisplayWidth(70).enableDataUpdate();
    // Data update is left off here because the key name is derived from the key, not typed.
    m_keyNameColumn->setHeadingText(kKeyNameHeading).setDisplayWidth(80);
    m_container->addColumn(m_nameColumn.get())
        .addColumn(m_keyColumn.get())
        .addColumn(m_keyNameColumn.get());
    m_recordButtons = buttonDeck(id + 11, e, false);
    m_save = push(id + 12, m_recordButtons.get(), "Save");
    m_cancel = push(id + 13, m_recordButtons.get(), "Cancel");
    m_editRecord = push(id + 14, m_recordButtons.get(), "~Edit");
    m_transmit = push(id + 15, m_recordButtons.get(), "~Trans");
    m_editArea->addToCell(m_container.get(), 1, 1);
    m_editArea->addToCell(m_recordButtons.get(), 1, 3);

    m_canvas->addToCell(m_listsText.get(), 2, 2);
    m_canvas->addToCell(m_lists.get(), 2, 3);
    m_canvas->addToCell(m_listButtons.get(), 4, 3);
    m_canvas->addToCell(m_name.get(), 2, 5);
    // Starts in column 2 and spans three columns, so the records reach under both the list box in
    // column 2 and the button deck in column 4.
    m_canvas->addToCell(m_editArea.get(), 2, 7, 3);
}

IDrumMapper::~IDrumMapper() {
    // The two vectors run in parallel: m_connected[i] is the button that m_connections[i] listens
    // to. Detaching here, before the members are destroyed, means the buttons are still alive.
    for (std::size_t i = 0; i < m_connections.size(); ++i)
        m_connections[i]->stopHandlingNotificationsFor(*m_connected[i]);
    // The handler is null when initializePart was never called.
    if (m_editHandler && m_container) m_editHandler->stopHandlingEventsFor(m_container.get());
    // The records go before their columns, the columns before the container.
    if (m_container) m_container->deleteAllObjects();
    m_keyNameColumn.reset();
    m_keyColumn.reset();
    m_nameColumn.reset();
}

// Meant to run once per window: a second run would add another connection to each button, so one
// click would act twice, and would replace the edit handler while it is attached.
bool IDrumMapper::makeConnections() {
    const std::pair<IWindow*, std::function<void()>> wiring[] = {{m_add.get(), [this] { newList(); }},
                                                                 {m_editList.get(), [this] { editList(); }},
                                                                 {m_delete.get(), [this] { deleteList(); }},
                                                                 {m_default.get(), [this] { setDefaultList(); }},
                                                                 {m_save.get(), [this] { saveList(); }},
                                                                 {m_cancel.get(), [this] { cancelList(); }},
                                                                 {m_editRecord.get(), [this] { editRecord(); }},
                                                                 {m_transmit.get(), [this] { transmitKey(); }}};
    for (const auto& [button, action] : wiring) {
        m_connections.push_back(std::make_unique<IConnection>(IButton::buttonClickId, action));
        m_connections.back()->handleNotificationsFor(*button);
        // Pushed in step with m_connections, since the destructor pairs the two by index.
        m_connected.push_back(button);
    }
    m_editHandler = std::make_unique<DrumEditHandler>(*this);
    m_editHandler->handleEventsFor(m_container.get());
    return true;
}

IDrumMapper& IDrumMapper::initializePart() {
    makeConnections();
    // Sent after the wiring, so an observer of readyId finds the buttons already working.
    notifyObservers(readyId);
    return *this;
}

// Defined here because the conversion to IWindow needs the full canvas type, which the header only
// declares.
IWindow& IDrumMapper::editArea() const {
    return *m_editArea;
}

IDrumObject* IDrumMapper::recordAt(unsigned long index) const {
    // An index equal to the count is already past the end. Null also comes back when the object
    // there is not an IDrumObject.
    if (index >= m_container->objectCount()) return nullptr;
    return dynamic_cast<IDrumObject*>(m_container->objectAt(index));
}

void showDrumMapper(IWindow* owner, IRealTimeMidi* wrapper, int screenWidth) {
    std::unique_ptr<IDrumMapper> mapper;
    try {
        // Only the construction is guarded, since that is where the profile is opened and, if
        // empty, filled. On failure mapper is still null, so there is nothing to undo before the
        // message.
        mapper = std::make_unique<IDrumMapper>(kDrumMapperId, IWindow::desktopWindow(), owner,
                                               wrapper, screenWidth);
    } catch (const IAccessError& failure) {
        IMessageBox box(owner);
        box.show(failure.text(),
                 IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
        return;
    }
    // The unique_ptr owns the window here, so the self-deletion that the constructor switched on
    // must be off before it closes; otherwise it would be deleted twice.
    mapper->setAutoDeleteObject(false);
    mapper->initializePart();
    // Blocks until the window closes; the mapper is then destroyed on return.
    mapper->showModally();
}
