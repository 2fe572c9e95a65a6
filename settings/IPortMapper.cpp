/*
 * Shows the MIDI instances of the wrapper in a container and lets the user give each a name of
 * their own. The constructor reads the instance slots, joins them with the stored names into rows
 * and adds one IPortObject per row; the columns work directly on the fields of those objects. An
 * edit therefore changes only the object in memory until Ok gathers the rows and stores them in
 * one go. initializePart() has to follow construction, since it connects the buttons.
 */
#include "settings/IPortMapper.hpp"

#include "mainwin/GuardedProfile.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IContainerColumn.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/ISetCanvas.hpp"
#include "sequence/ProgramIdentity.hpp"
#include "settings/PortEntries.hpp"
#include "settings/SettingsTexts.hpp"

using namespace settings;

namespace {

constexpr unsigned long kCanvasId = 0x8008;
constexpr ISize kFrameSize{470, 330};
constexpr ISize kContainerSize{360, 260};

void showError(IWindow* owner, const IString& text) {
    IMessageBox box(owner);
    box.show(text, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

}  // namespace

const IString IPortMapper::readyId = "IPortMapper::ready";

const char* IPortMapper::defaultTitle() {
    return kPortMapTitle;
}

IFrameWindow::Style IPortMapper::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

// Centres the fixed 470 by 330 frame; on a 640 by 480 screen its origin is (85, 75).
IRectangle IPortMapper::defaultFramingSpec() {
    ISize screen = IApplication::current().screenSize();
    return IRectangle(IPoint((screen.width() - kFrameSize.width()) / 2,
                             (screen.height() - kFrameSize.height()) / 2),
                      kFrameSize);
}

// screenWidth only selects the width of the button column; a screen exactly kCompactScreenWidth
// wide still gets the compact one. The size of the frame comes from rect.
IPortMapper::IPortMapper(unsigned long id, IWindow* parent, IWindow* owner, IRealTimeMidi* wrapper,
                         int screenWidth, const IRectangle& rect, const IFrameWindow::Style& style,
                         const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title),
      m_buttonWidth(screenWidth <= kCompactScreenWidth ? kCompactPortMapperButtonWidth
                                                       : kPortMapperButtonWidth) {
    // A problem with the settings file is reported to the user but does not end the construction,
    // so the window still comes up.
    IString problem;
    m_profile = openGuardedProfile(kSettingsProfileName, problem);
    if (!problem.isEmpty()) showError(this, problem);

    m_canvas = std::make_unique<IMultiCellCanvas>(kCanvasId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    IWindow* c = m_canvas.get();
    m_container = std::make_unique<IContainerControl>(id + 1, c, c);
    m_container->setMinimumSize(kContainerSize);
    // Each column is bound to a member of IPortObject, so the container shows that field of every
    // record and an edit in the name column ends up in IPortObject::name, where savePorts() reads
    // it.
    m_numberColumn = std::make_unique<IContainerColumn>(&IPortObject::number);
    m_addressColumn = std::make_unique<IContainerColumn>(&IPortObject::address);
    m_nameColumn = std::make_unique<IContainerColumn>(&IPortObject::name);
    m_numberColumn->setHeadingText("No.").setDisplayWidth(36);
    m_addressColumn->setHeadingText("Address").setDisplayWidth(200);
    // This is the one column opened for editing; number and address identify the port.
    m_nameColumn->setHeadingText("Name").setDisplayWidth(120).enableDataUpdate();
    m_container->addColumn(m_numberColumn.get())
        .addColumn(m_addressColumn.get())
        .addColumn(m_nameColumn.get());

    m_buttons = std::make_unique<ISetCanvas>(id + 2, c, c);
    // Three horizontal decks for three buttons put one in each deck, so they stand below one
    // another.
    m_buttons->setDeckOrientation(ISetCanvas::horizontal).setDeckCount(3);
    m_edit = std::make_unique<IPushButton>(id + 3, m_buttons.get(), m_buttons.get());
    m_cancel = std::make_unique<IPushButton>(id + 4, m_buttons.get(), m_buttons.get());
    m_ok = std::make_unique<IPushButton>(id + 5, m_buttons.get(), m_buttons.get());
    m_edit->setText("~Edit");
    m_cancel->setText("~Cancel");
    m_ok->setText("~Ok");
    for (IPushButton* button : {m_edit.get(), m_cancel.get(), m_ok.get()}) {
        button->setFont(IFont("WarpSans Bold", 9));
        // Twelve less than the column set below, which leaves room around the buttons: a column of
        // 100 gives buttons 88 wide.
        button->setMinimumSize(ISize(m_buttonWidth - 12, 28));
    }
    m_canvas->addToCell(m_container.get(), 2, 2);
    m_canvas->addToCell(m_buttons.get(), 4, 2);
    m_canvas->setColumnWidth(4, m_buttonWidth);

    // The slots keep the order in which the wrapper reports its instances. The row objects are
    // handed to the container, and the destructor removes them with deleteAllObjects().
    for (const PortRowStruct& row :
         portRows(instanceSlots(wrapper, kInstanceBufferSize), *m_profile))
        m_container->addObject(new IPortObject(row));
    setClient(m_canvas.get());
    // The object goes away with its window, so it must be created with new and not be deleted by
    // its creator as well.
    setAutoDeleteObject(true);
}

IPortMapper::~IPortMapper() {
    // Entry i of m_connections was attached to entry i of m_connected. Detaching comes first, so
    // that no click can reach a handler while the records and columns are taken down.
    for (std::size_t i = 0; i < m_connections.size(); ++i)
        m_connections[i]->stopHandlingNotificationsFor(*m_connected[i]);
    // The records go before their columns, the columns before the container.
    if (m_container) m_container->deleteAllObjects();
    m_nameColumn.reset();
    m_addressColumn.reset();
    m_numberColumn.reset();
}

// To be run once per window: a second call would connect every button again, and each click would
// then run its action twice.
bool IPortMapper::makeConnections() {
    const std::pair<IWindow*, std::function<void()>> wiring[] = {
        {m_edit.get(), [this] { editName(); }},
        {m_cancel.get(), [this] { dismiss(0); }},
        {m_ok.get(), [this] { savePorts(); }}};
    for (const auto& [button, action] : wiring) {
        m_connections.push_back(std::make_unique<IConnection>(IButton::buttonClickId, action));
        m_connections.back()->handleNotificationsFor(*button);
        m_connected.push_back(button);
    }
    return true;
}

IPortMapper& IPortMapper::initializePart() {
    makeConnections();
    // Observers are told only after the buttons have been connected.
    notifyObservers(readyId);
    return *this;
}

void IPortMapper::editName() {
    std::vector<IContainerObject*> selected = m_container->selectedObjects();
    // Without a selection Edit does nothing; with several selected ports, the first one is opened.
    if (selected.empty()) return;
    m_container->editObject(selected.front(), m_nameColumn.get());
}

void IPortMapper::savePorts() {
    std::vector<PortRowStruct> rows;
    for (unsigned long i = 0; i < m_container->objectCount(); ++i) {
        const auto* port = dynamic_cast<const IPortObject*>(m_container->objectAt(i));
        // All three fields are passed on, in the order in which PortRowStruct is initialised; the
        // number and address let the name be stored for the right port.
        if (port) rows.push_back({port->number, port->address, port->name});
    }
    // If the write fails, the window stays open with the names as typed. The result 1 is given
    // only after the rows have been stored.
    try {
        storePortRows(*m_profile, rows);
    } catch (const IAccessError& failure) {
        showError(this, IString(kWriteFailedText) + failure.text());
        return;
    }
    dismiss(1);
}
