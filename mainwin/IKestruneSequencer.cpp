// The main window's construction: the frame and its visible parts.

#include "mainwin/IKestruneSequencer.hpp"

#include "engine/recorder/IAudioRecorder.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "mainwin/GuardedProfile.hpp"
#include "mainwin/ICellGrid.hpp"
#include "mainwin/ITimeSignatureField.hpp"
#include "mainwin/MainWindowTexts.hpp"
#include "mainwin/RealTimeMidiSession.hpp"
#include "mainwin/TrackGridMouse.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IDropTarget.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/IFlyOverHelpHandler.hpp"
#include "platform/ui/IFlyText.hpp"
#include "platform/ui/IHelpWindow.hpp"
#include "platform/ui/IInfoArea.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/ISplitCanvas.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "platform/ui/IToolBar.hpp"
#include "platform/ui/IToolBarButton.hpp"
#include "platform/ui/IViewPort.hpp"
#include "resources/ProgramResources.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/NoteNames.hpp"

const IString IKestruneSequencer::readyId = "IKestruneSequencer::ready";

namespace {

// The buttons on the display tool bar; the rest sit on the main one.
bool onDisplayToolBar(unsigned long id) {
    // buildButtons() uses this to choose each button's parent, so it has to agree with the bar on
    // which arrangeToolBars() places the same id.
    return id == kMetronomeButton || id == kAudioButton || id == kAudioRecordingButton;
}

const IColor kPaleGray(204, 204, 204);
const IColor kDisplayText(0, 255, 255);

}  // namespace

const char* IKestruneSequencer::defaultTitle() {
    return kProgramTitle;
}

IFrameWindow::Style IKestruneSequencer::defaultStyle() {
    return IFrameWindow::defaultStyle() | IFrameWindow::titleBar | IFrameWindow::visible;
}

// Steps use parts made by earlier ones, so their order matters: the tool bars, for example, come
// before the buttons and displays that take them as parents. The visible bit is cleared from the
// style, so the frame is not seen while it is being filled, even though defaultStyle() asks for
// it.
IKestruneSequencer::IKestruneSequencer(unsigned long id, IWindow* parent, IWindow* owner,
                                       const IRectangle& rectangle,
                                       const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rectangle, style & ~IFrameWindow::visible, title) {
    registerProgramResources();
    ISize screen = IApplication::current().screenSize();
    m_screenWidth = screen.width();
    m_screenHeight = screen.height();
    IString profileProblem;
    // The profile is opened once and used twice, for the frame's place and later by
    // readSettings(). A problem is only noted in profileProblem at this point and shown once the
    // controls are built.
    std::unique_ptr<IProfile> profile = openGuardedProfile(kSettingsProfileName, profileProblem);
    placeFrame(*profile);
    buildMenus();
    buildToolBars();
    buildStatusAndHelp();
    buildButtons();
    buildClientArea();
    buildDisplays();
    buildTrackGrid();
    m_popUpMenu = std::make_unique<IPopUpMenu>(kPopUpMenuResource, m_trackGrid.get());
    m_popUpMenu->setFont(IFont("WarpSans Bold", 9));
    m_menuBar->checkItem(kMidiThruItem);
    // Commands posted by the engine arrive through this handler, so it is attached before
    // startAudio() and startTransport() run.
    handleEventsFor(this);
    if (!profileProblem.isEmpty()) showProblem(profileProblem);

    startAudio();
    readSettings(*profile);
    fillGrid();
    if (m_midiDisabled)
        enterMidiOffState();
    else
        startTransport();
    applyTransportSettings();
    arrangeToolBars();
    applyLook();
    createSequenceAndWindows();
    applyControlStates();
    buildHelpPages();
    setClient(m_clientCanvas.get());
    setFocus();
}

// Member order alone would not do: m_tracks and the rest of the engine side are declared last, so
// they would be destroyed before the secondary windows. The body therefore closes things by hand,
// and stops event handling first so that no command is dispatched into a window that is half taken
// down.
IKestruneSequencer::~IKestruneSequencer() {
    stopHandlingEventsFor(this);
    stopHandlingEventsFor(m_gridViewPort.get());
    stopHandlingEventsFor(m_trackGrid.get());
    m_dropTarget.reset();
    // Copied: each user leaves the list as it lets go.
    for (ITransportUser* user : std::vector<ITransportUser*>(m_transportUsers))
        user->mainWindowClosing();
    // Drops any user that did not take itself off the list, so no bare pointer to it is left
    // behind.
    m_transportUsers.clear();
    // The event lists hold tracks and the wrapper: they close before either goes.
    m_eventLists.reset();
    // The engine first, while everything it uses still stands.
    tearDownEngine();
    for (auto& window : m_windows) window.reset();
    m_connections.clear();
}

void IKestruneSequencer::placeFrame(const IProfile& profile) {
    moveSizeTo(mainWindowPlacement(profile, ISize(m_screenWidth, m_screenHeight)));
}

void IKestruneSequencer::buildMenus() {
    m_menuBar = std::make_unique<IMenuBar>(kMenuBarResource, this);
}

void IKestruneSequencer::buildToolBars() {
    m_mainToolBar = std::make_unique<IToolBar>(kMainToolBarId, this);
    m_mainToolBar->setText(kMainToolBarText);
    m_displayToolBar = std::make_unique<IToolBar>(kDisplayToolBarId, this);
}

void IKestruneSequencer::buildStatusAndHelp() {
    m_infoArea = std::make_unique<IInfoArea>(this, kInfoAreaId);
    m_infoArea->setMinimumSize(ISize(kInfoAreaMinimumWidth, kInfoAreaMinimumHeight));
    m_infoArea->setBackgroundColor(kPaleGray);
    m_infoArea->setForegroundColor(IColor::black);
    m_flyText = std::make_unique<IFlyText>(kFlyTextId, this);
    m_flyText->setBackgroundColor(IColor::white);
    m_flyText->setForegroundColor(IColor::darkBlue);
    // The handler gets bare pointers to the fly text and the information area. Both members are
    // declared before m_flyOverHelp, so they are destroyed after it.
    m_flyOverHelp = std::make_unique<IFlyOverHelpHandler>(m_flyText.get(), m_infoArea.get(),
                                                          kFlyOverDelayMs, kFlyOverDelayMs);
    m_flyOverHelp->setFlyTextStringTableOffset(kShortTextOffset)
        .setLongStringTableOffset(kLongTextOffset)
        .setDefaultText("");
    m_flyOverHelp->handleEventsFor(this);
    m_helpWindow = std::make_unique<IHelpWindow>(kHelpWindowId, this, kProgramTitle);
}

void IKestruneSequencer::buildButtons() {
    // m_buttons runs parallel to kMainButtons: slot i holds the button with the id
    // kMainButtons[i], which is how button() finds it again.
    for (int i = 0; i < kMainButtonCount; ++i) {
        unsigned long id = kMainButtons[i];
        IToolBar* bar = onDisplayToolBar(id) ? m_displayToolBar.get() : m_mainToolBar.get();
        m_buttons[i] = std::make_unique<IToolBarButton>(id, bar, this, id == kNewButton);
    }
    // button() returns null for an id outside kMainButtons, so both ids used here must be in that
    // table.
    button(kMetronomeButton)->setBackgroundColor(IColor::red);
    button(kPauseButton)->disable();
}

IToolBarButton* IKestruneSequencer::button(unsigned long id) const {
    for (int i = 0; i < kMainButtonCount; ++i)
        if (kMainButtons[i] == id) return m_buttons[i].get();
    return nullptr;
}

void IKestruneSequencer::buildClientArea() {
    m_clientCanvas = std::make_unique<ISplitCanvas>(kClientCanvasId, this, this);
    m_cellCanvas = std::make_unique<IMultiCellCanvas>(kCellCanvasId, m_clientCanvas.get(),
                                                      m_clientCanvas.get());
}

void IKestruneSequencer::buildDisplays() {
    IToolBar* bar = m_displayToolBar.get();
    // The limit is set before the text, so it has to allow for the starting text: 10 characters
    // for "001:01:000" and 12 for "000:00:00:00".
    auto display = [bar](unsigned long id, int limit, const char* text, int width) {
        auto field = std::make_unique<IEntryField>(id, bar, bar, IRectangle(),
                                                   IEntryField::readOnly | IEntryField::margin);
        field->enableDataUpdate();
        field->setMinimumSize(ISize(width, 0));
        field->setLimit(limit);
        field->setText(text);
        return field;
    };
    m_positionDisplay =
        display(kPositionDisplayId, kPositionDisplayLimit, "001:01:000", kPositionDisplayWidth);
    m_timeDisplay = display(kTimeDisplayId, kTimeDisplayLimit, "000:00:00:00", kTimeDisplayWidth);
    m_keySpin = std::make_unique<ITextSpinButton>(kKeySpinId, bar, bar);
    m_keySpin->setLimit(kSpinLimit);
    // Names are added in index order, so entry i of the spin is keySignatureNameAt(i).
    for (int i = 0; i < kKeySignatureNameCount; ++i) m_keySpin->addAsLast(keySignatureNameAt(i));
    m_tempoSpin = std::make_unique<INumericSpinButton>(kTempoSpinId, bar, bar);
    m_tempoSpin->setLimit(kSpinLimit);
    // The range is set before spinTo(), so kInitialTempo must lie between kLowestTempo and
    // kHighestTempo.
    m_tempoSpin->setRange(kLowestTempo, kHighestTempo);
    m_tempoSpin->spinTo(kInitialTempo);
    m_timeSignatureField = std::make_unique<ITimeSignatureField>(kTimeSignatureFieldId, bar, this);
    m_timeSignatureField->enableDataUpdate();
    m_timeSignatureField->setMinimumSize(ISize(kTimeSignatureWidth, 0));
    m_keySpin->setMinimumSize(ISize(kSpinWidth, 0));
    m_tempoSpin->setMinimumSize(ISize(kSpinWidth, 0));
}

// Defined here because the header only forward-declares ITimeSignatureField, and turning it into
// an IEntryField& needs the full type.
IEntryField& IKestruneSequencer::timeSignatureField() const {
    return *m_timeSignatureField;
}

void IKestruneSequencer::arrangeToolBars() {
    IToolBar& main = *m_mainToolBar;
    // Each row has room for eight ids, and shorter rows are filled up with 0, which ends the inner
    // loop. The first row adds three buttons and stops at its fourth place; the row that starts
    // with kRecordButton uses all eight and ends with the array. A ninth id in a row needs a
    // larger bound.
    const unsigned long groups[][8] = {
        {kNewButton, kOpenButton, kCloseButton},
        {kCutButton, kCopyButton, kPasteButton},
        {kRecordButton, kPlayButton, kRewindButton, kFastForwardButton, kStopButton, kPauseButton,
         kBackButton, kForwardButton},
        {kPanicButton},
        {kCommentsButton},
        {kMixerButton},
    };
    for (const auto& group : groups) {
        bool first = true;
        for (unsigned long id : group) {
            if (id == 0) break;
            // The second argument is true just for the first button of a row, which starts a new
            // group on the bar. The pointer comes from button(), so each id in the table must be
            // in kMainButtons too.
            main.addAsLast(button(id), first);
            first = false;
        }
    }
    IToolBar& display = *m_displayToolBar;
    // A true argument opens a group here as well, which gives three: the five displays and spins,
    // the metronome button alone, and the two audio buttons.
    display.addAsLast(m_positionDisplay.get(), true);
    display.addAsLast(m_timeDisplay.get());
    display.addAsLast(m_timeSignatureField.get());
    display.addAsLast(m_keySpin.get());
    display.addAsLast(m_tempoSpin.get());
    display.addAsLast(button(kMetronomeButton), true);
    display.addAsLast(button(kAudioButton), true);
    display.addAsLast(button(kAudioRecordingButton));
}

void IKestruneSequencer::applyLook() {
    // The grid's view port gets the whole split and the cell canvas none of it. Both must exist by
    // now, so this has to come after buildClientArea() and buildTrackGrid().
    m_clientCanvas->setSplitWindowPercentage(m_cellCanvas.get(), 0);
    m_clientCanvas->setSplitWindowPercentage(m_gridViewPort.get(), 100);
    m_cellCanvas->setMinimumSize(ISize(kCellCanvasMinimumWidth, kCellCanvasMinimumHeight));
    m_cellCanvas->setBackgroundColor(kPaleGray);
    m_timeSignatureField->setLimit(kTimeSignatureLimit);
    m_timeSignatureField->setFont(IFont("WarpSans", 9));
    m_timeSignatureField->setText(kInitialTimeSignature);
    m_timeSignatureField->setAlignment(IEntryField::center);
    IWindow* displays[] = {m_positionDisplay.get(), m_timeDisplay.get(), m_keySpin.get(),
                           m_tempoSpin.get(), m_timeSignatureField.get()};
    for (IWindow* w : displays) {
        w->setFont(IFont("WarpSans", 9));
        w->setBackgroundColor(IColor::black);
        w->setForegroundColor(kDisplayText);
    }
    m_infoArea->setFont(IFont("WarpSans", 9));
}

void IKestruneSequencer::showProblem(const IString& text) {
    IMessageBox box(this);
    box.show(text, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
}

// The second step after construction. The notice goes out last, so observers of readyId find the
// connections already made.
IKestruneSequencer& IKestruneSequencer::initializePart() {
    makeConnections();
    notifyObservers(readyId);
    return *this;
}

// Null while there is no session, so callers have to check. Like timeSignatureField(), it needs a
// type that the header only forward-declares.
IRealTimeMidi* IKestruneSequencer::realTimeMidi() const {
    return m_realTimeMidi ? m_realTimeMidi->get() : nullptr;
}
