// Construction of the rhythm editor: the grid with its names, the tool bar, the bars label,
// fly-over help and the cell menu; and the commands that reach its frame.

#include "editing/IDrumGridEditor.hpp"

#include <algorithm>

#include "editing/DrumGridConstants.hpp"
#include "editing/DrumPatternPlayback.hpp"
#include "editing/RhythmEditorRegistration.hpp"
#include "engine/core/EngineConstants.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "mainwin/CellGridCommands.hpp"
#include "mainwin/ICellGrid.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IButton.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IFlyOverHelpHandler.hpp"
#include "platform/ui/IFlyText.hpp"
#include "platform/ui/IMouseHandler.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/IResourceLibrary.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/IToolBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IViewPort.hpp"
#include "resources/ProgramResources.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/ProgramIdentity.hpp"

namespace {

const char* const kBeatTexts[] = {"1", "2", "3", "4"};
constexpr int kFrameMargin = 40;  // frame borders, tool bar and scroll bars around the grid
// Around the grid on a screen of 800 pixels or less: the frame's distance from the screen's
// edges, and the view port's scroll bar with the grid's own margins.
constexpr int kCompactEdge = 3, kCompactFrame = 30;
constexpr int kToolBarHeight = 40;
constexpr int kBarsLabelWidth = 80, kBarsLabelHeight = 20;
// The column width in digits of the grid's font.
constexpr double kStepDigits = 3.5;
constexpr unsigned long kGridPointSize = 9, kSmallestGridPointSize = 5;

// Column 1 holds the names and is ruled out first; a later column for which drumColumnStep gives 0
// carries no step and is a bar line.
bool isSeparator(int column) {
    return column >= 2 && drumColumnStep(column) == 0;
}

bool isCompact(int screenWidth) {
    return screenWidth <= 800;
}

// The cast drops the fraction: a digit 7 pixels wide gives 24.5 and so a column of 24.
int stepWidth(const IFont& font) {
    return static_cast<int>(font.textWidth("8") * kStepDigits);
}

// Exactly 800 has a name width of its own; narrower and wider screens share kDrumNameWidth.
int nameWidth(int screenWidth) {
    return screenWidth == 800 ? kDrumNameWidthAt800 : kDrumNameWidth;
}

// Adds up the columns as buildGrid sets them: one for the names, kDrumGridSteps for the steps, and
// the rest as separators, plus 10 pixels of allowance. A change to the widths there must be made
// here too, or the frame and the chosen font size no longer suit the grid.
int gridWidth(int screenWidth, const IFont& font) {
    return nameWidth(screenWidth) + kDrumGridSteps * stepWidth(font) +
           (kDrumGridColumns - 1 - kDrumGridSteps) * kDrumSeparatorWidth + 10;
}

// WarpSans 9; on a screen of 800 pixels or less the largest size at which the two bars fit
// the screen's width, since the column rule takes its width from the font's digit.
IFont gridFont(int screenWidth) {
    // At a width of 800 the room is 800 - 6 = 794, so the size drops from 9 a point at a time
    // until gridWidth is at most 764. The loop stops at 5 points even if the grid is still wider;
    // the view port then has to scroll.
    IFont font("WarpSans", kGridPointSize);
    if (!isCompact(screenWidth)) return font;
    while (font.pointSize() > kSmallestGridPointSize &&
           gridWidth(screenWidth, font) + kCompactFrame > screenWidth - 2 * kCompactEdge)
        font.setPointSize(font.pointSize() - 1);
    return font;
}

}  // namespace

// The pop-up request: a second-button click on the grid, shown once the grid has made
// that cell its current one.
class IDrumGridEditor::GridMouse : public IMouseHandler {
  public:
    explicit GridMouse(IDrumGridEditor& editor) : m_editor(editor) {}

  protected:
    bool mouseClicked(IMouseClickEvent& event) override {
        if (event.mouseButton() == IMouseClickEvent::button2 &&
            event.mouseAction() == IMouseClickEvent::click) {
            // Posted rather than handled here, so the click is finished before command() receives
            // kDrumCellMenu. Returning false leaves the click to the grid, which needs it to move
            // its current cell.
            m_editor.postEvent(IWindow::command, IEventData(kDrumCellMenu));
            return false;
        }
        return false;
    }

  private:
    IDrumGridEditor& m_editor;
};

const char* IDrumGridEditor::defaultTitle() {
    return kRhythmEditorTitle;
}

IFrameWindow::Style IDrumGridEditor::defaultStyle() {
    return IFrameWindow::defaultStyle();
}

// Sizes the frame to the grid but keeps it within the screen. The height is at most the screen's
// less 80, so 520 on a screen 600 high; heights under 480 count as 480, which gives 400. The width
// is at most 794 on a screen of 800 and 944 on one of 1024.
IRectangle IDrumGridEditor::defaultFramingSpec(int screenWidth) {
    const ISize screen = IApplication::current().screenSize();
    const int grid = gridWidth(screenWidth, gridFont(screenWidth));
    const int height = std::min(kDrumGridRows * kDrumRowHeight + kToolBarHeight + kFrameMargin,
                                std::max(screen.height(), 480) - 2 * kFrameMargin);
    if (isCompact(screenWidth)) {
        const int width =
            std::min(grid + kCompactFrame, std::max(screenWidth, 640) - 2 * kCompactEdge);
        return IRectangle(IPoint(kCompactEdge, kFrameMargin), ISize(width, height));
    }
    const int width = std::min(grid + kFrameMargin, screenWidth - 2 * kFrameMargin);
    return IRectangle(IPoint(kFrameMargin, kFrameMargin), ISize(width, height));
}

IDrumGridEditor::IDrumGridEditor(unsigned long id, IWindow* parent, IWindow* owner,
                                 IMidiTimerServices* transport, ISequence<IMidiTrack*>* sequence,
                                 IRealTimeMidi* wrapper, int* modified, int screenWidth,
                                 ITransportUsers* users, const DrumListAccess& drumLists)
    : IFrameWindow(id, parent, owner, defaultFramingSpec(screenWidth), defaultStyle(),
                   defaultTitle()),
      m_transport(transport),
      m_sequence(sequence),
      m_wrapper(wrapper),
      m_modified(modified),
      m_screenWidth(screenWidth),
      m_users(users),
      m_drumLists(drumLists),
      m_model(static_cast<int>(sequence ? sequence->numberOfElements() : 0) + 1, wrapper) {
    // Comes before buildToolBar, which loads its button texts from the resource library.
    registerProgramResources();
    setFont(IFont("WarpSans", 9));
    // The grid must exist before fillNames writes into it.
    buildGrid(screenWidth);
    fillNames();
    // Without a transport (MIDI off) the engine knows nothing of the editor and nothing
    // plays; the main window still asks it before closing.
    if (m_transport) m_transport->addNotifyTarget(this);
    if (m_users) m_users->addTransportUser(this);
    // The playback holds on to the sequence it is given, so it is built when there is one and
    // dropped in mainWindowClosing together with m_sequence.
    if (m_sequence) m_playback = std::make_unique<DrumPatternPlayback>(*m_sequence);
    buildToolBar();
    // The window deletes itself on closing, so it must be created with new and its creator must
    // not delete it.
    setAutoDeleteObject(true);
}

// Playback is finished first, while the transport is still set. The editor then withdraws from the
// transport and the main window, which would otherwise keep a pointer to a deleted object. After
// mainWindowClosing both pointers are null and those steps fall away. A connection is tested
// before use because it stays null if initializePart was not called.
IDrumGridEditor::~IDrumGridEditor() {
    stopHandlingEventsFor(this);
    if (m_playing) finishPlayback();
    if (m_transport) m_transport->removeNotifyTarget(this);
    if (m_users) m_users->removeTransportUser(this);
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (m_connections[i]) m_connections[i]->stopHandlingNotificationsFor(*m_buttons[i]);
    // m_gridMouse is declared after m_grid and destroyed before it, so the handler has to be
    // detached while both still exist.
    if (m_gridMouse) m_gridMouse->stopHandlingEventsFor(m_grid.get());
    rhythmEditorEnded(this);
}

// Call once after construction: until then neither the tool bar's buttons nor the commands posted
// to the frame reach the editor.
IDrumGridEditor& IDrumGridEditor::initializePart() {
    connectButtons();
    handleEventsFor(this);
    return *this;
}

// Row 1 is the header with the beat numbers and column 1 holds the instrument names; the cells
// from row 2 and column 2 on hold the pattern, with separator columns between. Widths come from
// the same functions as the frame's size, so the two agree.
void IDrumGridEditor::buildGrid(int screenWidth) {
    m_viewPort = std::make_unique<IViewPort>(kDrumViewPortId, this, this);
    m_grid = std::make_unique<ICellGrid>(kDrumGridId, m_viewPort.get(), this, kDrumGridRows,
                                         kDrumGridColumns, 5, 5, 0, 0);
    m_viewPort->setViewWindow(m_grid.get());
    setClient(m_viewPort.get());
    ICellGrid& grid = *m_grid;
    const IFont font = gridFont(screenWidth);
    grid.setGridFont(font);
    grid.setExplicitColumnWidths(1);
    grid.setCellSize(kDrumRowHeight, stepWidth(font));
    grid.setColumnWidth(1, nameWidth(screenWidth));
    for (int column = 2; column <= kDrumGridColumns; ++column)
        grid.setColumnWidth(column, isSeparator(column) ? kDrumSeparatorWidth : stepWidth(font));
    grid.setCellText(1, 1, kDrumHeaderText);
    grid.setCellForeground(1, 1, IColor::white);
    grid.setCellBackground(1, 1, kDrumHeaderBackground);
    // The header row and the separators cannot be selected, which keeps the current cell off
    // places that have no step.
    for (int column = 1; column <= kDrumGridColumns; ++column) {
        grid.cellAt(1, column)->setSelectable(0);
        if (isSeparator(column))
            for (int row = 2; row <= kDrumGridRows; ++row)
                grid.cellAt(row, column)->setSelectable(0);
    }
    for (int bar = 0; bar < 2; ++bar)
        for (int beat = 0; beat < 4; ++beat) {
            // Steps count from 1 across both bars: the first beat of the first bar is step 1, and
            // the third beat of the second is 16 + 8 + 1 = 25. drumStepColumn turns the step into
            // a column, allowing for the separators.
            const int column = drumStepColumn(bar * 16 + beat * 4 + 1);
            grid.setCellText(1, column, kBeatTexts[beat]);
            grid.setCellForeground(1, column, IColor::red);
        }
    for (int row = 1; row <= kDrumGridRows; ++row)
        grid.setCellText(row, kDrumBarColumn, kDrumBarLineText);
    for (int row = 2; row <= kDrumGridRows; ++row)
        grid.setCellBackground(row, 1, kDrumNameBackground);
    grid.setEditable(1, kDrumEntryLength);
    grid.setReadOnly(1);
    grid.layout();
    m_gridMouse = std::make_unique<GridMouse>(*this);
    m_gridMouse->handleEventsFor(m_grid.get());
}

// Writes the names from row 2 down, and beside each name its key as the cell's data, so that a row
// can be traced back to its instrument. With no gridNames function the column stays blank. A list
// longer than the grid is cut off at the last row, and names written before an exception remain.
void IDrumGridEditor::fillNames() {
    if (!m_drumLists.gridNames) return;
    try {
        IProfile drums(kDrumProfileName);
        IProfile settings(kSettingsProfileName);
        int row = 2;
        for (const auto& [key, name] : m_drumLists.gridNames(drums, settings)) {
            if (row > kDrumGridRows) break;
            m_grid->setCellText(row, 1, name.c_str());
            m_grid->setCellData(row, 1, IString(key).c_str());
            ++row;
        }
    } catch (const IException&) {
        // A damaged profile leaves the names out; the grid works without them.
    }
}

void IDrumGridEditor::buildToolBar() {
    m_toolBar = std::make_unique<IToolBar>(kDrumToolBarId, this);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const unsigned long id = kDrumToolBarButtons[i];
        m_buttons[i] = std::make_unique<IToolBarButton>(id, m_toolBar.get(), this);
        // A button without a picture shows the same string that the fly-over help uses, as both
        // add kDrumFlyOverOffset to the id.
        if (!m_buttons[i]->hasBitmap())
            m_buttons[i]->setText(IResourceLibrary::current().loadString(id + kDrumFlyOverOffset));
        // The flag marks the start of a group: index 5 is playPattern and index 7 is nextBars, by
        // the order in connectButtons.
        m_toolBar->addAsLast(m_buttons[i].get(), i == 5 || i == 7);
    }
    // A static text draws no background of its own: the yellow is its canvas's.
    m_barsBack = std::make_unique<IMultiCellCanvas>(kDrumBarsBackId, m_toolBar.get(), this);
    m_barsBack->setBackgroundColor(IColor::yellow);
    m_barsBack->setMinimumSize(ISize(kBarsLabelWidth, kBarsLabelHeight));
    m_barsLabel = std::make_unique<IStaticText>(kDrumBarsLabelId, m_barsBack.get(), this);
    m_barsLabel->setMinimumSize(ISize(kBarsLabelWidth, kBarsLabelHeight));
    m_barsLabel->setAlignment(IStaticText::center);
    // Rows above and below take what the tool bar's height leaves, so the text stays centred.
    m_barsBack->addToCell(m_barsLabel.get(), 1, 2);
    m_barsBack->setRowHeight(1, 0, true).setRowHeight(3, 0, true);
    m_barsLabel->setFont(IFont("WarpSans", 9).setBold());
    m_barsLabel->setBackgroundColor(IColor::yellow);
    m_barsLabel->setForegroundColor(IColor::red);
    m_barsLabel->setText(m_model.barsLabel());
    m_toolBar->addAsLast(m_barsBack.get(), true);
    if (!m_transport) {
        button(kDrumPlayButton).disable();
        button(kDrumStopButton).disable();
    }
    m_flyText = std::make_unique<IFlyText>(kDrumFlyTextId, this);
    m_flyText->setBackgroundColor(IColor::white);
    m_flyText->setForegroundColor(IColor::darkBlue);
    m_flyOverHelp = std::make_unique<IFlyOverHelpHandler>(m_flyText.get(), nullptr,
                                                          kDrumFlyOverDelayMs, kDrumFlyOverDelayMs);
    m_flyOverHelp->setFlyTextStringTableOffset(kDrumFlyOverOffset)
        .setLongStringTableOffset(kDrumLongTextOffset)
        .setDefaultText("");
    m_flyOverHelp->handleEventsFor(this);
    // The menu's id is also the command that GridMouse posts to ask for it.
    m_cellMenu = std::make_unique<IPopUpMenu>(kDrumCellMenu, this);
}

void IDrumGridEditor::connectButtons() {
    using Action = void (IDrumGridEditor::*)();
    // Matched to the buttons by position: entry i belongs to kDrumToolBarButtons[i], so a button
    // added or moved there must be added or moved here, and the arrays of ten in the class
    // resized. Null stands for closePattern, which returns bool and so does not fit the Action
    // type.
    const Action actions[] = {nullptr,
                              &IDrumGridEditor::openDrumPattern,
                              nullptr,
                              nullptr,
                              &IDrumGridEditor::showDrumFill,
                              &IDrumGridEditor::playPattern,
                              &IDrumGridEditor::stopPattern,
                              &IDrumGridEditor::nextBars,
                              &IDrumGridEditor::previousBars,
                              &IDrumGridEditor::showDrumMapper};
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const Action action = actions[i];
        // The action is copied into the lambda because the array ends with this method. The lambda
        // also keeps this, hence the disconnecting in the destructor.
        m_connections[i] = std::make_unique<IConnection>(IButton::buttonClickId, [this, action] {
            if (action)
                (this->*action)();
            else
                closePattern();  // New, Close and Clear
        });
        m_connections[i]->handleNotificationsFor(*m_buttons[i]);
    }
}

// An id that is not on the tool bar yields the first button, so callers get a reference without
// having to test for null.
IToolBarButton& IDrumGridEditor::button(unsigned long id) const {
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        if (kDrumToolBarButtons[i] == id) return *m_buttons[i];
    return *m_buttons[0];
}

// Gathers the grid's notices, the transport's end notice and the cell menu's choices. True marks a
// command as dealt with, also after an IException; false passes an unknown one on.
bool IDrumGridEditor::command(ICommandEvent& event) {
    const unsigned long id = event.commandId();
    try {
        switch (id) {
            case CellGridCommand::doubleClick:
                // The row is in the high half of the first parameter, the column in the high half
                // of the second.
                cellSelected(event.parameter1().highNumber(), event.parameter2().highNumber());
                return true;
            case CellGridCommand::editEnded:
                velocityEntered();
                return true;
            case kNotifyEndOfData:
                // The notice is posted, so it may arrive after playback has already been ended;
                // the test keeps finishPlayback from running a second time.
                if (m_playing) finishPlayback();
                return true;
            case kDrumCellMenu:
                showCellMenu();
                return true;
            case kDrumAddEditItem:
                // beginCellEdit takes no arguments, so the work cell is set to the grid's current
                // one before the call.
                m_workRow = m_grid->currentRow();
                m_workColumn = m_grid->currentColumn();
                beginCellEdit();
                return true;
            case kDrumDeleteItem:
                deleteEvent();
                return true;
            default:
                return false;
        }
    } catch (const IException&) {
        return true;  // the window stays as it was
    }
}

// Returning true marks the close command as handled, which stops the frame from closing; false
// lets it go ahead.
bool IDrumGridEditor::systemCommand(ICommandEvent& event) {
    if (event.commandId() != ICommandHandler::closeCommandId) return false;
    // A save that was asked for and did not happen keeps the window open.
    return !closePattern();
}

// Lets the editor outlive the main window by giving up what it borrowed from it. Playback ends
// first, while the transport is still there, and the transport is told to forget the editor before
// the pointer is cleared. The null pointers then make the destructor skip its own withdrawal.
void IDrumGridEditor::mainWindowClosing() {
    if (m_playing) finishPlayback();
    if (m_transport) m_transport->removeNotifyTarget(this);
    m_transport = nullptr;
    m_users = nullptr;
    m_eventLists = nullptr;
    m_sequence = nullptr;
    m_playback.reset();
    m_modified = nullptr;
    m_wrapper = nullptr;
    // The pattern held by the model is detached as well, so that nothing borrowed stays reachable
    // through it.
    m_model.pattern().attach(nullptr, nullptr);
    // Play, Stop and Fill depend on the transport or the sequence just given up; the other buttons
    // stay usable.
    button(kDrumPlayButton).disable();
    button(kDrumStopButton).disable();
    button(kDrumFillButton).disable();
}
