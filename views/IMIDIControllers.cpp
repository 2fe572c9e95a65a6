/*
 * Lets the user pick a MIDI controller, a channel and a value and send them. Selecting a row
 * passes it to the model, which decides the value field's range, the help text and whether
 * Transmit is live. Transmit then asks the model for the messages and hands them to the MIDI
 * engine. Neither step works until initializePart has made the connections.
 */
#include "views/IMIDIControllers.hpp"

#include "engine/wrapper/IRealTimeMidi.hpp"
#include "engine/wrapper/RealTimeMidiCalls.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IFlyOverHelpHandler.hpp"
#include "platform/ui/IFlyText.hpp"
#include "platform/ui/IListBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IMultiLineEdit.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"
#include "views/HideOnCloseHandler.hpp"
#include "views/ToolWindowPlacement.hpp"
#include "views/ToolWindowStrings.hpp"

namespace {

constexpr unsigned long kClientId = 0x8008;
// Compared with "less than", so a screen 800 wide gets the narrow field column of 83 and one 801
// wide gets 92.
constexpr int kCompactScreenWidth = 801;
constexpr unsigned long kFlyOverFirstDelayMs = 1000;
constexpr unsigned long kFlyOverDelayMs = 100;

}  // namespace

IFrameWindow::Style IMIDIControllers::defaultStyle() {
    return IFrameWindow::titleBar | IFrameWindow::systemMenu | IFrameWindow::minimizeButton |
           IFrameWindow::sizingBorder | IFrameWindow::windowList;
}

IRectangle IMIDIControllers::defaultFramingSpec() {
    return rectangleFromTopLeft(5, 30, 380, 570);
}

// The strings are registered before the fly-over handler that shows them is set up. midi may be
// null; the window then works, but transmit sends nothing.
IMIDIControllers::IMIDIControllers(unsigned long id, IWindow* parent, IWindow* owner,
                                   IRealTimeMidi* midi, int screenWidth, const IRectangle& rect,
                                   const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), m_midi(midi) {
    registerToolWindowStrings();
    buildControls(id, screenWidth);
    m_flyText = std::make_unique<IFlyText>(id + 10, this);
    m_flyOver = std::make_unique<IFlyOverHelpHandler>(m_flyText.get(), nullptr,
                                                      kFlyOverFirstDelayMs, kFlyOverDelayMs);
    m_flyOver->setFlyTextStringTableOffset(kFlyTextOffset)
        .setLongStringTableOffset(kLongTextOffset);
    m_flyOver->handleEventsFor(this);
    m_closeHandler = std::make_unique<HideOnCloseHandler>(*this);
    m_closeHandler->handleEventsFor(this);
}

void IMIDIControllers::buildControls(unsigned long id, int screenWidth) {
    m_client = std::make_unique<IMultiCellCanvas>(kClientId, this, this);
    m_client->setFont(IFont("WarpSans", 9));
    IMultiCellCanvas* c = m_client.get();

    m_list = std::make_unique<IListBox>(id + 1, c, c);
    // The list index is later passed to the model as the row number, so the entries must stay in
    // the order of controllerRows; a sorted list would select the wrong controller.
    for (const ControllerRowStruct& row : controllerRows()) m_list->addAsLast(row.name);
    m_list->setMinimumSize(ISize(222, 298));

    m_fields = std::make_unique<IMultiCellCanvas>(id + 2, c, c);
    IMultiCellCanvas* f = m_fields.get();
    m_channelLabel = std::make_unique<IStaticText>(id + 5, f, f);
    m_channelLabel->setText("MIDI Channel");
    m_channel = std::make_unique<INumericSpinButton>(id + 6, f, f);
    m_channel->setRange(1, 16).spinTo(1);
    m_valueLabel = std::make_unique<IStaticText>(id + 4, f, f);
    m_valueLabel->setText("Value");
    m_value = std::make_unique<INumericSpinButton>(id + 3, f, f);
    m_value->setRange(0, kCoarseValueMax).spinTo(0);
    m_transmit = std::make_unique<IPushButton>(id + 7, f, f);
    m_transmit->setText("Transmit");
    m_transmit->setMinimumSize(ISize(60, 28));
    // Off until showHelpText finds that the selected row can be sent.
    m_transmit->disable();
    f->addToCell(m_channelLabel.get(), 1, 1);
    f->addToCell(m_channel.get(), 1, 2);
    f->addToCell(m_valueLabel.get(), 1, 4);
    f->addToCell(m_value.get(), 1, 5);
    f->addToCell(m_transmit.get(), 1, 7);
    // Row 8 holds nothing and may expand, so it takes up spare height and the fields above stay
    // together.
    f->setRowHeight(8, 0, true);
    f->setMinimumSize(ISize(screenWidth < kCompactScreenWidth ? 83 : 92, 296));

    m_help = std::make_unique<IMultiLineEdit>(id + 9, c, c, IRectangle(), true);
    m_help->setText("Controllers");
    m_help->setMinimumSize(ISize(318, 50));

    c->addToCell(m_list.get(), 2, 2);
    c->addToCell(m_fields.get(), 4, 2);
    c->addToCell(m_help.get(), 2, 4, 3, 1);
    // Column 5 and row 5 are empty as well and absorb the room gained when the window is enlarged.
    c->setColumnWidth(5, 0, true);
    c->setRowHeight(5, 0, true);
    setClient(c);
}

IMIDIControllers::~IMIDIControllers() {
    if (m_selectConnection) m_selectConnection->stopHandlingNotificationsFor(*m_list);
    if (m_transmitConnection) m_transmitConnection->stopHandlingNotificationsFor(*m_transmit);
    m_closeHandler->stopHandlingEventsFor(this);
    // The handler points at m_flyText, so it is destroyed here while that still exists.
    m_flyOver.reset();
}

IMIDIControllers& IMIDIControllers::initializePart() {
    makeConnections();
    return *this;
}

void IMIDIControllers::makeConnections() {
    m_selectConnection =
        std::make_unique<IConnection>(IListBox::selectId, this, &IMIDIControllers::showHelpText);
    m_selectConnection->handleNotificationsFor(*m_list);
    m_transmitConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, this, &IMIDIControllers::transmit);
    m_transmitConnection->handleNotificationsFor(*m_transmit);
}

// Without a selection the fields stay as they were. Otherwise field carries the current value into
// choose and brings back the value, limits and enabling for the new row.
void IMIDIControllers::showHelpText() {
    const long row = m_list->selection();
    if (row == IListBox::notFound) return;
    ControllerValueFieldStruct field;
    field.value = int(m_value->value());
    m_model.choose(int(row), field);
    // The range goes first because the new value may not fit the old one: after a row limited to
    // 0-127, a value of 8192 would be out of range.
    m_value->setRange(field.lowest, field.highest).spinTo(field.value);
    m_value->enable(field.enabled);
    m_help->setText(m_model.helpText());
    m_transmit->enable(m_model.canTransmit());
}

// One controller setting can take several messages, so they go out in a single call in the model's
// order, and an empty result sends nothing. The channel is passed as displayed, 1 to 16, with no
// conversion here.
void IMIDIControllers::transmit() {
    if (!m_midi) return;
    const std::vector<MidiMessageStruct> messages =
        m_model.messages(m_midi->outputInstance(), int(m_channel->value()), int(m_value->value()));
    if (!messages.empty()) rtmidiSend(messages.data(), std::uint32_t(messages.size()));
}
