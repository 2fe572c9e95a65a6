// Construction and layout of the wave editor.

#include "audio/IWaveEditor.hpp"

#include <algorithm>

#include "audio/IWaveDisplay.hpp"
#include "audio/WaveEditorConstants.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/ICircularSlider.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IFlyOverHelpHandler.hpp"
#include "platform/ui/IFlyText.hpp"
#include "platform/ui/IInfoArea.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IResizeHandler.hpp"
#include "platform/ui/ISlider.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/IToolBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "resources/ProgramResources.hpp"

namespace {

// The index in this table is also the index in m_buttons, and the tool bar shows the buttons in
// this order. The second group begins at index 4, the stop button, so moving entries also means
// adapting that number in buildToolBar.
constexpr unsigned long kToolIds[7] = {kWaveCutButtonId,    kWaveCopyButtonId, kWavePasteButtonId,
                                       kWaveDeleteButtonId, kWaveStopButtonId, kWavePlayButtonId,
                                       kWaveRewindButtonId};
const ISize kDialSize(70, 58);
const ISize kSpinSize(82, 22);
const ISize kLabelSize(64, 16);
const ISize kSliderSize(200, 34);
const ISize kStatusSize(390, 18);
const ISize kSmallLabelSize(34, 16);
const ISize kCheckSize(76, 20);

// The parent doubles as the owner. The caller receives ownership and still has to place the label
// in a cell.
std::unique_ptr<IStaticText> label(unsigned long id, IWindow* parent, const char* text,
                                   const ISize& size) {
    auto made = std::make_unique<IStaticText>(id, parent, parent);
    made->setText(text);
    made->setMinimumSize(size);
    return made;
}

// Gives every spin button of the editor the same range, from 0 to kWaveSpinMaximum, with room for
// kWaveSpinCharacters characters.
std::unique_ptr<INumericSpinButton> spin(unsigned long id, IWindow* parent) {
    auto made = std::make_unique<INumericSpinButton>(id, parent, parent);
    made->setRange(0, kWaveSpinMaximum).setLimit(kWaveSpinCharacters);
    made->setMinimumSize(kSpinSize);
    made->setBackgroundColor(IColor::white).setForegroundColor(IColor::black);
    return made;
}

}  // namespace

// Menu commands, the displays' 4311 and 4312, and the system menu's close.
class IWaveEditor::Commands : public ICommandHandler {
  public:
    explicit Commands(IWaveEditor& editor) : m_editor(editor) {}

  protected:
    // The two commands from the displays are tested first, so they are handled wherever their
    // numbers lie relative to the menu range. They only refresh the status, since the display has
    // already changed its own model. Other ids outside the menu range are passed on.
    bool command(ICommandEvent& event) override {
        const unsigned long id = event.commandId();
        if (id == waveDisplaySelectionCommand || id == waveDisplayPositionCommand) {
            runGuarded([this] { m_editor.updateStatus(); });
            return true;
        }
        if (id < kWaveFirstMenuCommand || id > kWaveLastMenuCommand) return false;
        // Exit closes the frame directly; all other menu ids go through menuCommand inside
        // runGuarded.
        if (id == kWaveExitCommand)
            m_editor.close();
        else
            runGuarded([this, id] { m_editor.menuCommand(id); });
        return true;
    }

  private:
    IWaveEditor& m_editor;
};

// Each connection is stored with the window it listens to, and is detached here before the members
// holding those windows are destroyed.
IWaveEditor::~IWaveEditor() {
    for (auto& [window, connection] : m_connections)
        connection->stopHandlingNotificationsFor(*window);
}

// Not part of construction: until this is called, neither the menu nor the displays' commands have
// any effect on the editor.
void IWaveEditor::attachCommands() {
    m_commands = std::make_unique<Commands>(*this);
    m_commands->handleEventsFor(this);
}

// The displays take the client's whole width and the lower one every height the rows
// leave, as the client grows.
class IWaveEditor::Fit : public IResizeHandler {
  public:
    explicit Fit(IWaveEditor& editor) : m_editor(editor) {}

  protected:
    // Only adjusts minimum sizes and returns false, so the canvas still performs its own layout
    // with them.
    bool windowResize(IResizeEvent& event) override {
        m_editor.fitDisplays(event.newSize());
        return false;
    }

  private:
    IWaveEditor& m_editor;
};

// Gives the lower display whatever height the upper one and the two rows leave. With a client 600
// high, rows of 120 together and an upper minimum of 100, that is 380. In a client 300 high only
// 80 would be left, and a lower minimum of 150 would win. Widths likewise never fall below their
// minimum. The rows' current heights are used, so these must be laid out already.
void IWaveEditor::fitDisplays(const ISize& client) {
    const int rows = m_controlRow->size().height() + m_statusRow->size().height();
    // The rows get the full client width, so their pale background reaches the right edge; their
    // height is kept.
    for (IMultiCellCanvas* row : {m_controlRow.get(), m_statusRow.get()})
        row->setMinimumSize(ISize(client.width(), row->size().height()));
    m_upper->setMinimumSize(ISize(std::max(kWaveUpperDisplayMinimum.width(), client.width()),
                                  kWaveUpperDisplayMinimum.height()));
    m_lower->setMinimumSize(
        ISize(std::max(kWaveLowerDisplayMinimum.width(), client.width()),
              std::max(kWaveLowerDisplayMinimum.height(),
                       client.height() - kWaveUpperDisplayMinimum.height() - rows)));
}

IRectangle IWaveEditor::defaultFramingSpec() {
    const ISize screen = IApplication::current().screenSize();
    // The window's own height is subtracted as well: a screen of 1000, a distance of 50 and a
    // height of 600 give 350.
    return IRectangle(
        IPoint(kWaveEditorLeft, screen.height() - kWaveEditorBelowTop - kWaveEditorSize.height()),
        kWaveEditorSize);
}

// The client canvas comes before the build methods, which use it as parent. The resize handler is
// attached last, because fitDisplays uses both rows and both displays, and a resize arriving
// earlier would find them null.
IWaveEditor::IWaveEditor(unsigned long id, IWindow* parent, IWindow* owner, int screenWidth,
                         const IRectangle& rect, const IFrameWindow::Style& style,
                         const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title) {
    registerProgramResources();
    // On a wide screen this replaces the rect argument, even one the caller chose. The position
    // follows the same formula as defaultFramingSpec, with the larger height.
    if (screenWidth > kWaveEditorWideScreen) {
        const ISize screen = IApplication::current().screenSize();
        moveSizeTo(IRectangle(IPoint(kWaveEditorLeft, screen.height() - kWaveEditorBelowTop -
                                                          kWaveEditorWideSize.height()),
                              kWaveEditorWideSize));
    }
    // Keeps the distance between the two constants instead of the fixed id. If the editor constant
    // were 100 and the menu constant 120, an editor opened with id 300 would load menu 320. The
    // tool bar and info area follow the same rule.
    m_menuBar = std::make_unique<IMenuBar>(id + (kWaveMenuId - kWaveEditorId), this);
    m_menuBar->setFont(IFont("WarpSans Bold", 9));
    m_client = std::make_unique<IMultiCellCanvas>(kWaveEditorClientId, this, this);
    m_client->setBackgroundColor(IColor::black);
    m_client->setFont(IFont("WarpSans", 9));
    buildToolBar();
    buildHelp();
    buildDisplays();
    buildControlRow();
    buildStatusRow();
    // The true makes column 1 and row 2 expandable, so extra space goes to the lower display.
    m_client->setColumnWidth(1, kWaveLowerDisplayMinimum.width(), true);
    m_client->setRowHeight(2, kWaveLowerDisplayMinimum.height(), true);
    setClient(m_client.get());
    m_fit = std::make_unique<Fit>(*this);
    m_fit->handleEventsFor(m_client.get());
}

// An unknown id returns the first button, cut, so the reference is valid for any argument but not
// proof of a match.
IToolBarButton& IWaveEditor::toolButton(unsigned long id) const {
    for (int i = 0; i < 7; ++i)
        if (kToolIds[i] == id) return *m_buttons[i];
    return *m_buttons[0];
}

void IWaveEditor::buildToolBar() {
    m_toolBar = std::make_unique<IToolBar>(id() + (kWaveToolBarId - kWaveEditorId), this);
    // The buttons have the frame as owner, and the true passed at index 4 alone starts a new group
    // there.
    for (int i = 0; i < 7; ++i) {
        m_buttons[i] = std::make_unique<IToolBarButton>(kToolIds[i], m_toolBar.get(), this);
        // The edit buttons, then the transport.
        m_toolBar->addAsLast(m_buttons[i].get(), i == 4);
    }
}

// The same text is set as the info area's current and default text and as the handler's default,
// so the line reads alike before any help was shown and over controls without help of their own.
void IWaveEditor::buildHelp() {
    m_infoArea = std::make_unique<IInfoArea>(this, id() + (kWaveInfoAreaId - kWaveEditorId));
    m_infoArea->setFont(IFont("Helvetica", 8));
    m_infoArea->setForegroundColor(IColor::cyan).setBackgroundColor(IColor::black);
    m_infoArea->setDefaultText(kWaveInfoText);
    m_infoArea->setText(kWaveInfoText);
    m_flyText = std::make_unique<IFlyText>(kWaveFlyTextId, this);
    m_flyOverHelp = std::make_unique<IFlyOverHelpHandler>(m_flyText.get(), m_infoArea.get(),
                                                          kWaveFlyOverDelayMs, kWaveFlyOverDelayMs);
    m_flyOverHelp->setFlyTextStringTableOffset(kWaveShortTextOffset)
        .setLongStringTableOffset(kWaveLongTextOffset)
        .setDefaultText(kWaveInfoText);
    m_flyOverHelp->handleEventsFor(this);
}

// The editor, not the canvas, is the owner of both displays. That matters because a display sends
// its selection and position commands to its owner, where the Commands handler picks them up.
void IWaveEditor::buildDisplays() {
    IMultiCellCanvas* c = m_client.get();
    m_upper = std::make_unique<IWaveDisplay>(kWaveUpperDisplayId, c, this);
    m_upper->setWaveformColor(IColor::yellow);
    m_upper->setMinimumSize(kWaveUpperDisplayMinimum);
    m_lower = std::make_unique<IWaveDisplay>(kWaveLowerDisplayId, c, this);
    m_lower->setWaveformColor(IColor::cyan);
    m_lower->setMinimumSize(kWaveLowerDisplayMinimum);
    // Of the two displays only the lower one is told to show the position line.
    m_lower->model().setShowPosition(true);
    c->addToCell(m_upper.get(), 1, 1);
    c->addToCell(m_lower.get(), 1, 2);
}

void IWaveEditor::buildControlRow() {
    m_controlRow = std::make_unique<IMultiCellCanvas>(kWaveControlCanvasId, m_client.get(), this);
    IMultiCellCanvas* row = m_controlRow.get();
    row->setBackgroundColor(IColor::paleGray).setForegroundColor(IColor::black);
    m_pan = std::make_unique<ICircularSlider>(kWavePanDialId, row, row);
    // Dial and label both start from kWavePanInitial, so they agree before the first movement.
    m_pan->setArmRange(0, kWavePanMaximum).setValue(kWavePanInitial);
    m_pan->setMinimumSize(kDialSize);
    m_panLabel =
        label(kWavePanLabelId, row,
              (IString(kWavePanLabelPrefix) + IString(kWavePanInitial)).c_str(), kLabelSize);
    m_frequency = spin(kWaveFrequencyId, row);
    m_frequencyLabel = label(kWaveFrequencyLabelId, row, kWaveFrequencyText, kLabelSize);
    m_volume =
        std::make_unique<ISlider>(kWaveVolumeSliderId, row, row, IRectangle(), kWaveVolumeTicks);
    m_volume->setMinimumSize(kSliderSize);
    m_volumeLabel = label(kWaveVolumeLabelId, row, kWaveVolumeText, kLabelSize);
    // The dial is the tallest control and the slider is taller than the spin: each spans
    // the rows beside it down to its label, and a filler row takes what is left under the
    // shorter ones, so every label stands right under its own control.
    row->addToCell(m_pan.get(), 2, 1, 1, 4);
    // Row 5 follows from the dial's span over rows 1 to 4. The slider spans two rows and has its
    // label in row 3, and the spin button takes one row with its label in row 2. A changed span
    // moves the label with it. The odd columns stay empty as gaps.
    row->addToCell(m_panLabel.get(), 2, 5);
    row->addToCell(m_frequency.get(), 4, 1);
    row->addToCell(m_frequencyLabel.get(), 4, 2);
    // Creates m_loopGroup, so it has to run before the next line places it.
    buildLoopGroup(*row);
    row->addToCell(m_loopGroup.get(), 6, 1, 1, 4);
    row->addToCell(m_volume.get(), 8, 1, 1, 2);
    row->addToCell(m_volumeLabel.get(), 8, 3);
    // Row 4 needs no height of its own but may expand, so surplus height ends up here and not
    // between a control and its label.
    row->setRowHeight(4, 0, true);
    m_client->addToCell(row, 1, 3);
}

// The row serves only as parent; placing the finished group is left to the caller. The group has
// its own grid, so its two lines do not depend on the row heights beside it: the boxes stand one
// above the other, and each label sits over its spin button.
void IWaveEditor::buildLoopGroup(IMultiCellCanvas& row) {
    m_loopGroup = std::make_unique<IMultiCellCanvas>(kWaveLoopCanvasId, &row, this);
    IMultiCellCanvas* group = m_loopGroup.get();
    group->setBackgroundColor(IColor::paleGray).setForegroundColor(IColor::black);
    m_loop = std::make_unique<ICheckBox>(kWaveLoopBoxId, group, group);
    m_loop->setText(kWaveLoopText);
    m_reverse = std::make_unique<ICheckBox>(kWaveReverseBoxId, group, group);
    m_reverse->setText(kWaveReverseText);
    for (ICheckBox* box : {m_loop.get(), m_reverse.get()}) box->setMinimumSize(kCheckSize);
    m_loopStartLabel = label(kWaveLoopStartLabelId, group, kWaveStartText, kSmallLabelSize);
    m_loopEndLabel = label(kWaveLoopEndLabelId, group, kWaveEndText, kSmallLabelSize);
    m_loopStart = spin(kWaveLoopStartId, group);
    m_loopEnd = spin(kWaveLoopEndId, group);
    group->addToCell(m_loop.get(), 1, 1);
    group->addToCell(m_reverse.get(), 1, 2);
    group->addToCell(m_loopStartLabel.get(), 3, 1);
    group->addToCell(m_loopStart.get(), 3, 2);
    group->addToCell(m_loopEndLabel.get(), 5, 1);
    group->addToCell(m_loopEnd.get(), 5, 2);
}

// Each label is in the column right before its spin button, while columns 1, 3 and 6 stay empty to
// separate the status text and the two pairs. The finished row becomes row 4 of the client, below
// the controls.
void IWaveEditor::buildStatusRow() {
    m_statusRow = std::make_unique<IMultiCellCanvas>(kWaveStatusCanvasId, m_client.get(), this);
    IMultiCellCanvas* row = m_statusRow.get();
    row->setBackgroundColor(IColor::paleGray).setForegroundColor(IColor::black);
    m_status = std::make_unique<IStaticText>(kWaveStatusTextId, row, row);
    m_status->setMinimumSize(kStatusSize);
    m_selectionStartLabel = label(kWaveSelectionStartLabelId, row, kWaveStartText, kSmallLabelSize);
    m_selectionStart = spin(kWaveSelectionStartId, row);
    m_selectionEndLabel = label(kWaveSelectionEndLabelId, row, kWaveEndText, kSmallLabelSize);
    m_selectionEnd = spin(kWaveSelectionEndId, row);
    row->addToCell(m_status.get(), 2, 1);
    row->addToCell(m_selectionStartLabel.get(), 4, 1);
    row->addToCell(m_selectionStart.get(), 5, 1);
    row->addToCell(m_selectionEndLabel.get(), 7, 1);
    row->addToCell(m_selectionEnd.get(), 8, 1);
    m_client->addToCell(row, 1, 4);
}
