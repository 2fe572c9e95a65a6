// The Track Edit window's construction and layout.

#include "editing/ITrackEdit.hpp"

#include "editing/TrackEditIds.hpp"
#include "mainwin/ICellGrid.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/IComboBox.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IHelpWindow.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/ISetCanvas.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "sequence/TrackRowColumns.hpp"

namespace {

// The widest screen that keeps the compact size: 800 stays compact, 801 gets the wide one.
constexpr int kCompactScreenWidth = 800;
constexpr ISize kWideSize{401, 358};
constexpr ISize kCompactSize{306, 323};
constexpr int kCompactLeft = 180, kCompactBelowTop = 384;

// One caption: its control id, its text and the canvas row it shares with the control it names.
struct LabelStruct {
    unsigned long id;
    const char* text;
    unsigned long row;
};
// Rows are even, which leaves the odd ones as gaps. placeControls matches this table to m_labels
// by index, so both must keep the same order.
constexpr LabelStruct kLabels[] = {
    {trackeditid::nameLabelId, "Track Name", 2},      {trackeditid::channelLabelId, "Channel", 4},
    {trackeditid::programLabelId, "Program", 6},      {trackeditid::bankLabelId, "Bank", 8},
    {trackeditid::transposeLabelId, "Transpose", 10}, {trackeditid::muteLabelId, "Mute", 12},
    {trackeditid::loopLabelId, "Loop", 14},           {trackeditid::portLabelId, "Port", 16}};

}  // namespace

// Positions count from the bottom of the screen. A screen 600 high puts the lower edge at 600 -
// 384 = 216; one 384 high or less would give zero or below, and the edge is held at 0 so the
// window does not start under the screen.
IRectangle ITrackEdit::defaultFramingSpec() {
    const ISize screen = IApplication::current().screenSize();
    const int bottom = screen.height() - kCompactBelowTop;
    return IRectangle(IPoint(kCompactLeft, bottom > 0 ? bottom : 0), kCompactSize);
}

IFrameWindow::Style ITrackEdit::defaultStyle() {
    return IFrameWindow::titleBar | IFrameWindow::systemMenu | IFrameWindow::dialogBorder |
           IFrameWindow::windowList | IFrameWindow::dialogBackground;
}

// The controls have to be built before they are placed, and the command handler is attached last,
// when everything it could reach exists. The grid, wrapper, sequence and modified flag are plain
// pointers that this window does not own.
ITrackEdit::ITrackEdit(ICellGrid* grid, IRealTimeMidi* wrapper, ISequence<IMidiTrack*>* sequence,
                       int* modified, int screenWidth, unsigned long id, IWindow* parent,
                       IWindow* owner, const IRectangle& rectangle,
                       const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rectangle, style, title),
      m_grid(grid),
      m_wrapper(wrapper),
      m_sequence(sequence),
      m_modified(modified),
      m_screenWidth(screenWidth) {
    buildControls();
    placeControls();
    // The frame arrives in the caller's size, by default meant for compact screens, so wide
    // screens enlarge it here.
    if (screenWidth > kCompactScreenWidth) sizeTo(kWideSize);
    m_helpWindow = std::make_unique<IHelpWindow>(kTrackEditId, this, "Kestrune Sequencer");
    m_helpWindow->addPage(trackeditid::helpPanelId, "Track Edit",
                          "<p>Name, channel, program, bank, transpose, mute, loop count and "
                          "port of one track. Channel and port change at once; bank and "
                          "program are sent at once; <b>Apply</b> writes the rest into the "
                          "track, <b>Cancel</b> puts the row back.</p>");
    ICommandHandler::handleEventsFor(this);
}

// The handler is detached before the members go, so no command reaches a half destroyed window.
ITrackEdit::~ITrackEdit() {
    ICommandHandler::stopHandlingEventsFor(this);
}

// Connecting is kept out of the constructor, so the values set while building do not reach the
// notification methods. Call this once: each call adds another set of connections.
ITrackEdit& ITrackEdit::initializePart() {
    makeConnections();
    return *this;
}

void ITrackEdit::buildControls() {
    m_canvas = std::make_unique<IMultiCellCanvas>(kMultiCellCanvasId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    for (const LabelStruct& label : kLabels) {
        // Labels are appended in table order, which placeControls depends on.
        m_labels.push_back(std::make_unique<IStaticText>(label.id, m_canvas.get(), m_canvas.get()));
        m_labels.back()->setText(label.text);
    }
    m_name =
        std::make_unique<IEntryField>(trackeditid::nameFieldId, m_canvas.get(), m_canvas.get());
    m_name->setLimit(trackedit::kNameLimit);
    m_channel = std::make_unique<INumericSpinButton>(trackeditid::channelSpinId, m_canvas.get(),
                                                     m_canvas.get());
    m_channel->setLimit(2).setRange(trackedit::kLowestChannel, trackedit::kHighestChannel);
    m_channel->spinTo(1);
    m_program = std::make_unique<ITextSpinButton>(trackeditid::programSpinId, m_canvas.get(),
                                                  m_canvas.get());
    // The first entry stands for no program, a state that a purely numeric field could not show.
    m_program->setLimit(3).addAsLast(kTrackGridNone);
    m_patches =
        std::make_unique<IComboBox>(trackeditid::patchBoxId, m_canvas.get(), m_canvas.get());
    m_patches->setLimit(trackedit::kPatchEntryLimit);
    m_bank =
        std::make_unique<ITextSpinButton>(trackeditid::bankSpinId, m_canvas.get(), m_canvas.get());
    // The list holds 129 entries: the entry for none, then 0 to 127. Bank 0 is thus a real choice,
    // distinct from no bank, and an entry's place in the list is one further than its number.
    m_bank->setLimit(3).addAsLast(kTrackGridNone);
    for (int n = 0; n <= 127; ++n) m_bank->addAsLast(IString(n));
    m_transpose = std::make_unique<INumericSpinButton>(trackeditid::transposeSpinId, m_canvas.get(),
                                                       m_canvas.get());
    // The 3 characters have to cover the sign of a negative transpose as well as its digits.
    m_transpose->setLimit(3).setRange(trackedit::kLowestTranspose, trackedit::kHighestTranspose);
    m_transpose->spinTo(0);
    m_mute = std::make_unique<ICheckBox>(trackeditid::muteBoxId, m_canvas.get(), m_canvas.get());
    m_mute->setMinimumSize(ISize(22, 18));
    m_loop = std::make_unique<INumericSpinButton>(trackeditid::loopSpinId, m_canvas.get(),
                                                  m_canvas.get());
    m_loop->setLimit(3).setRange(trackedit::kLowestLoop, trackedit::kHighestLoop);
    m_port =
        std::make_unique<ITextSpinButton>(trackeditid::portSpinId, m_canvas.get(), m_canvas.get());
    // A single character is enough here, so each port entry, including the one for none, must fit
    // into one.
    m_port->setLimit(1).addAsLast(kTrackGridNone);
    m_portName =
        std::make_unique<IStaticText>(trackeditid::portNameId, m_canvas.get(), m_canvas.get());
    m_portName->setForegroundColor(IColor::black);
    m_buttons =
        std::make_unique<ISetCanvas>(trackeditid::buttonCanvasId, m_canvas.get(), m_canvas.get());
    // Three vertical decks set the buttons in one line: 3 times 75 is 225, which fits the width of
    // 278, and their height of 29 fits into 46.
    m_buttons->setDeckOrientation(ISetCanvas::vertical).setDeckCount(3);
    m_buttons->setMinimumSize(ISize(278, 46));
    IFont bold("WarpSans", 9);
    bold.setBold();
    for (auto [button, id, text] : {std::tuple{&m_apply, trackeditid::applyButtonId, "~Apply"},
                                    std::tuple{&m_cancel, trackeditid::cancelButtonId, "~Cancel"},
                                    std::tuple{&m_help, trackeditid::helpButtonId, "~Help"}}) {
        *button = std::make_unique<IPushButton>(id, m_buttons.get(), m_buttons.get());
        (*button)->setText(text);
        (*button)->setFont(bold);
        (*button)->setMinimumSize(ISize(75, 29));
    }
}

// Labels stand in column 2 and their controls in column 4, with column 3 as a gap.
void ITrackEdit::placeControls() {
    for (std::size_t i = 0; i < m_labels.size(); ++i)
        m_canvas->addToCell(m_labels[i].get(), 2, kLabels[i].row);
    // The wide items end together at column 20: the name runs 17 columns from 4, the patch list
    // and the port name 15 from 6, and the buttons 19 from 2. A changed start column needs a
    // changed span.
    m_canvas->addToCell(m_name.get(), 4, 2, 17);
    m_canvas->addToCell(m_channel.get(), 4, 4);
    m_canvas->addToCell(m_program.get(), 4, 6);
    m_canvas->addToCell(m_patches.get(), 6, 6, 15, 1);
    m_canvas->addToCell(m_bank.get(), 4, 8);
    m_canvas->addToCell(m_transpose.get(), 4, 10);
    m_canvas->addToCell(m_mute.get(), 4, 12);
    m_canvas->addToCell(m_loop.get(), 4, 14);
    m_canvas->addToCell(m_port.get(), 4, 16);
    m_canvas->addToCell(m_portName.get(), 6, 16, 15);
    m_canvas->addToCell(m_buttons.get(), 2, 18, 19);
    // The canvas becomes the client once all its cells are filled.
    setClient(m_canvas.get());
}

// Binds a notification of one control to a member without arguments. The connection is stored in
// m_connections because it must live on after this call returns.
void ITrackEdit::connect(IWindow& control, const IString& notification,
                         void (ITrackEdit::*member)()) {
    auto connection = std::make_unique<IConnection>(notification, this, member);
    connection->handleNotificationsFor(control);
    m_connections.push_back(std::move(connection));
}

// Name, transpose, mute and loop have no connection here, so changing them alone triggers nothing;
// the patch list, program, bank, channel and port each call their method as soon as they change.
void ITrackEdit::makeConnections() {
    connect(*m_apply, IButton::buttonClickId, &ITrackEdit::updateGrid);
    connect(*m_cancel, IButton::buttonClickId, &ITrackEdit::revertTrack);
    // Help needs the page id as an argument, which connect's plain member pointer cannot carry, so
    // this connection is made by hand with a lambda and stored like the others.
    auto help = std::make_unique<IConnection>(
        IButton::buttonClickId, [this] { m_helpWindow->showPage(trackeditid::helpPanelId); });
    help->handleNotificationsFor(*m_help);
    m_connections.push_back(std::move(help));
    connect(*m_patches, IComboBox::textChangedId, &ITrackEdit::programSelected);
    connect(*m_program, ITextSpinButton::valueChangedId, &ITrackEdit::sendProgram);
    connect(*m_bank, ITextSpinButton::valueChangedId, &ITrackEdit::sendBank);
    connect(*m_channel, INumericSpinButton::valueChangedId, &ITrackEdit::channelChanged);
    connect(*m_port, ITextSpinButton::valueChangedId, &ITrackEdit::portChanged);
}

// Closing from the system menu only hides the window, so the object and its controls stay ready to
// be shown again. Returning true marks the command as handled and stops the default close; all
// other commands return false and take their usual way.
bool ITrackEdit::systemCommand(ICommandEvent& event) {
    if (event.commandId() != closeCommandId) return false;
    hide();
    return true;
}

// Only the captions are coloured. The port name is a static text too, but it is not in m_labels
// and keeps the black set in buildControls.
void ITrackEdit::setColors(const IColor& background, const IColor& foreground) {
    for (auto& label : m_labels) {
        label->setBackgroundColor(background);
        label->setForegroundColor(foreground);
    }
}

// Channel and port are switched together with the buttons because they act at once: disabling
// Apply alone would not hold them back. The flag is stored as well, so other methods can ask for
// the state without looking at a control.
void ITrackEdit::setEditingEnabled(bool enabled) {
    m_editing = enabled;
    m_apply->enable(enabled);
    m_cancel->enable(enabled);
    m_channel->enable(enabled);
    m_port->enable(enabled);
}

// Drops the link to a track of the former sequence, so nothing can be written through a pointer
// that may no longer be valid. The window is hidden first, as it has no track left to show.
void ITrackEdit::sequenceReplaced() {
    hide();
    m_track = nullptr;
    m_row = 0;
}
