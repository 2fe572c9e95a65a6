/*
 * Edits a message's bytes and description in place through two references supplied by the caller.
 * The constructor copies both into the controls, and initializePart must then connect the buttons
 * before the window is shown modally. From there the controls hold the working copy: the add
 * button rewrites the bytes text, OK checks it and writes both references, and Cancel leaves them
 * alone. The value passed to dismiss tells the caller which happened, 1 for accepted and 0 for
 * cancelled.
 */
#include "views/ISysExEvent.hpp"

#include "platform/ui/IComboBox.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IFlyOverHelpHandler.hpp"
#include "platform/ui/IFlyText.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IMultiLineEdit.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"
#include "views/SysExEditorModel.hpp"
#include "views/SysExEditorTexts.hpp"
#include "views/ToolWindowPlacement.hpp"
#include "views/ToolWindowStrings.hpp"

namespace {

constexpr unsigned long kClientId = 0x8008;
constexpr unsigned long kFlyOverDelayMs = 100;

}  // namespace

const char* ISysExEvent::defaultTitle() {
    return kSysExEditorTitle;
}

IFrameWindow::Style ISysExEvent::defaultStyle() {
    return IFrameWindow::titleBar | IFrameWindow::systemMenu | IFrameWindow::dialogBorder |
           IFrameWindow::dialogBackground;
}

IRectangle ISysExEvent::defaultFramingSpec() {
    return rectangleFromTopLeft(90, 70, 490, 282);
}

// Both references are kept for the life of the window, so the caller's variables must outlive it.
ISysExEvent::ISysExEvent(unsigned long id, IWindow* parent, IWindow* owner, SysExBytes& bytes,
                         std::string& description, const IRectangle& rect,
                         const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title),
      m_messageBytes(bytes),
      m_messageDescription(description) {
    // The strings are registered before the fly-over handler that is given their table offsets is
    // set up.
    registerToolWindowStrings();
    buildControls(id);
    m_flyText = std::make_unique<IFlyText>(id + 11, this);
    m_flyOver = std::make_unique<IFlyOverHelpHandler>(m_flyText.get(), nullptr, kFlyOverDelayMs,
                                                      kFlyOverDelayMs);
    m_flyOver->setFlyTextStringTableOffset(kFlyTextOffset)
        .setLongStringTableOffset(kLongTextOffset);
    m_flyOver->handleEventsFor(this);
}

void ISysExEvent::buildControls(unsigned long id) {
    m_client = std::make_unique<IMultiCellCanvas>(kClientId, this, this);
    m_client->setFont(IFont("WarpSans", 9));
    IMultiCellCanvas* c = m_client.get();
    auto label = [&](unsigned long labelId, const char* text) {
        auto made = std::make_unique<IStaticText>(labelId, c, c);
        made->setText(text);
        return made;
    };
    m_descriptionLabel = label(id + 5, "Description");
    m_bytesLabel = label(id + 6, "SysEx Bytes");
    m_companyLabel = label(id + 7, "Company ID");

    m_description = std::make_unique<IEntryField>(id + 1, c, c);
    m_description->setLimit(kSysExDescriptionLimit);
    m_description->setText(m_messageDescription);
    m_description->setMinimumSize(ISize(375, 19));
    m_bytes = std::make_unique<IMultiLineEdit>(id + 2, c, c);
    m_bytes->setText(sysExBytesText(m_messageBytes));
    m_companies =
        std::make_unique<IComboBox>(id + 3, c, c, IRectangle(), IComboBox::readOnlyDropDownType);
    m_companies->setFont(IFont("Courier", 8));
    // The order of the rows matters: addCompanyId passes on only the position of the selected row,
    // not its text.
    for (const char* row : kCompanyRowsText) m_companies->addAsLast(row);
    // Selecting the first row at once gives the add button a valid choice from the start, and the
    // read-only type lets the user pick only from the list.
    m_companies->select(0);
    m_companies->setMinimumSize(ISize(331, 24));
    m_add = std::make_unique<IPushButton>(id + 4, c, c);
    m_add->setText("~Add");
    m_add->setMinimumSize(ISize(36, 24));

    m_buttons = std::make_unique<IMultiCellCanvas>(id + 8, c, c);
    m_ok = std::make_unique<IPushButton>(id + 9, m_buttons.get(), m_buttons.get());
    m_ok->setText("~Ok");
    m_cancel = std::make_unique<IPushButton>(id + 10, m_buttons.get(), m_buttons.get());
    m_cancel->setText("~Cancel");
    for (IPushButton* button : {m_ok.get(), m_cancel.get()}) {
        button->setFont(IFont("WarpSans Bold", 9));
        button->setMinimumSize(ISize(87, 29));
    }
    m_buttons->addToCell(m_ok.get(), 2, 1);
    m_buttons->addToCell(m_cancel.get(), 4, 1);

    c->addToCell(m_descriptionLabel.get(), 2, 2);
    // The last two arguments are the columns and rows spanned. The description covers columns 4 to
    // 6, so it reaches across both the company list in column 4 and the add button in column 6.
    c->addToCell(m_description.get(), 4, 2, 3, 1);
    c->addToCell(m_bytesLabel.get(), 2, 4);
    c->addToCell(m_bytes.get(), 4, 4, 3, 1);
    c->addToCell(m_companyLabel.get(), 2, 6);
    c->addToCell(m_companies.get(), 4, 6);
    c->addToCell(m_add.get(), 6, 6);
    c->addToCell(m_buttons.get(), 2, 8, 5, 1);
    // Row 4 and column 4 are the expandable ones, so spare space goes to the bytes field, which
    // lies in both.
    c->setRowHeight(4, 0, true);
    c->setColumnWidth(4, 0, true);
    setClient(c);
}

ISysExEvent::~ISysExEvent() {
    // The connections exist only after initializePart, so a window destroyed without that call has
    // nothing to detach.
    if (m_addConnection) m_addConnection->stopHandlingNotificationsFor(*m_add);
    if (m_okConnection) m_okConnection->stopHandlingNotificationsFor(*m_ok);
    if (m_cancelConnection) m_cancelConnection->stopHandlingNotificationsFor(*m_cancel);
    // The handler is removed while the window and the fly text it was given still exist.
    m_flyOver.reset();
}

ISysExEvent& ISysExEvent::initializePart() {
    m_addConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, this, &ISysExEvent::addCompanyId);
    m_addConnection->handleNotificationsFor(*m_add);
    m_okConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, this, &ISysExEvent::validate);
    m_okConnection->handleNotificationsFor(*m_ok);
    m_cancelConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, [this] { dismiss(0); });
    m_cancelConnection->handleNotificationsFor(*m_cancel);
    return *this;
}

void ISysExEvent::addCompanyId() {
    // The text is read back from the field first, so whatever the user has typed is the starting
    // point for the new text, even when it is not yet valid.
    m_bytes->setText(withCompanyId(m_bytes->text().str(), int(m_companies->selection())));
}

void ISysExEvent::validate() {
    const SysExValidation result = validateSysExText(m_bytes->text().str());
    // A failed check returns before anything is written and without dismissing the window, so the
    // user can correct the text and press OK again.
    if (!result.ok) {
        IMessageBox box(this);
        box.setTitle(kSysExEditorTitle);
        box.show(result.problem, IMessageBox::okButton | IMessageBox::errorIcon);
        return;
    }
    // Bytes and description are written together, and only here, so the caller never sees one
    // updated without the other.
    m_messageBytes = result.bytes;
    m_messageDescription = m_description->text().str();
    dismiss(1);
}
