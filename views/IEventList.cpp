/*
 * Runs the list as a cycle of load, act and reload. showEvents and resetList empty the rows and
 * start the loader, whose result is posted back to loaded, which fills the row source and turns
 * the buttons on. A command that edits first checks mayChange and reloadIfStale, announces the
 * change to the keeper, works on the track, and then reloads and announces the end. m_loadRunning
 * and m_stale carry the state between these steps: the first says that rows are still on their
 * way, the second that the rows shown may no longer match the track.
 */
#include "views/IEventList.hpp"

#include "engine/wrapper/IRealTimeMidi.hpp"
#include "engine/wrapper/RealTimeMidiCalls.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/IProgressIndicator.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"
#include "sequence/IMidiTrack.hpp"
#include "views/EventListEdits.hpp"
#include "views/EventListSet.hpp"
#include "views/EventListTexts.hpp"
#include "views/IAddEvent.hpp"
#include "views/IColumnListBox.hpp"
#include "views/IEventWindow.hpp"
#include "views/ModalDialogs.hpp"

namespace {

constexpr unsigned long kClientOffset = 10;
const char* const kButtonTexts[5] = {kEventListAddText, kEventListEditText, kEventListDeleteText,
                                     kEventListTransmitText, kEventListSilenceText};

// A screen exactly kCompactScreenWidth wide still counts as compact. buildControls picks the
// header text by the same boundary, so the two have to change together.
const EventListSizesStruct& sizesFor(int screenWidth) {
    return screenWidth <= kCompactScreenWidth ? kEventListCompact : kEventListWide;
}

}  // namespace

// Window coordinates start at the bottom, so the frame's lower edge is found by subtraction: with
// a screen 768 high, a top offset of 30 and a frame 400 high, y is 338.
IRectangle IEventList::defaultFramingSpec(int screenWidth) {
    const EventListSizesStruct& sizes = sizesFor(screenWidth);
    const ISize screen = IApplication::current().screenSize();
    return IRectangle(
        IPoint(kEventListFrameLeft, screen.height() - kEventListFrameTop - sizes.frameHeight),
        ISize(sizes.frameWidth, sizes.frameHeight));
}

// m_loader is the last member, so what its callbacks reach through this is constructed before it
// and destroyed after it. The keeper may be null, and hears of the list once the controls exist.
// The final updateButtons turns the buttons off, as there is no track yet.
IEventList::IEventList(unsigned long id, IWindow* parent, IWindow* owner, IRealTimeMidi* wrapper,
                       int screenWidth, int* modified, EventListSet* keeper,
                       std::function<bool()> isBusy)
    : IFrameWindow(id, parent, owner, defaultFramingSpec(screenWidth), IFrameWindow::defaultStyle(),
                   kEventListTitle),
      m_wrapper(wrapper),
      m_screenWidth(screenWidth),
      m_modified(modified),
      m_keeper(keeper),
      m_isBusy(std::move(isBusy)),
      // Loader thread: it touches no control; the progress and the rows go over by posts.
      m_loader(
          [this](int tick) {
              postToGui(
                  [this, tick] { m_progress->moveArmToTick(static_cast<unsigned long>(tick)); });
          },
          [this](std::shared_ptr<EventListRows> rows, std::uint64_t load) {
              // The load number travels with the rows so that loaded can tell an overtaken result
              // from the current one.
              postToGui([this, rows, load] { loaded(rows, load); });
          }) {
    buildControls(id, screenWidth);
    handleEventsFor(this);
    // From here on the window has to live on the heap, since closing it deletes it.
    setAutoDeleteObject(true);
    if (m_keeper) m_keeper->add(this);
    updateButtons();
}

// The loader ends before anything its callbacks use is taken down. The list box only borrows
// m_rows, so that pointer is cut too. After trackGone m_keeper is null and the list is not removed
// twice.
IEventList::~IEventList() {
    m_loader.stop();
    stopHandlingEventsFor(this);
    for (auto& connection : m_connections) connection.reset();
    if (m_list) m_list->setRowSource(nullptr);
    if (m_keeper) m_keeper->remove(this);
}

void IEventList::buildControls(unsigned long id, int screenWidth) {
    const EventListSizesStruct& sizes = sizesFor(screenWidth);
    m_client = std::make_unique<IMultiCellCanvas>(id + kClientOffset, this, this);
    m_client->setFont(IFont("WarpSans", 9));
    IWindow* client = m_client.get();

    m_header = std::make_unique<IStaticText>(id + kEventListHeaderOffset, client, client);
    m_header->setFont(IFont("WarpSans Bold", 9));
    m_header->setText(screenWidth > kCompactScreenWidth ? kEventListWideHeader
                                                        : kEventListCompactHeader);

    // The separator is shared by the whole class and must be the one used in the row texts, or the
    // fields miss their columns.
    IColumnListBox::setSeparator(kEventListSeparator);
    m_list = std::make_unique<IColumnListBox>(id + kEventListBoxOffset, client, client);
    m_list->setBackgroundColor(IColor::white);
    for (const EventListColumnStruct& column : kEventListColumns)
        m_list->addColumn(column.x, column.width, column.textFlags);
    // The address stays valid for the window's life: showEvents assigns into m_rows and never
    // replaces the object.
    m_list->setRowSource(&m_rows);
    m_list->setMinimumSize(ISize(sizes.listWidth, sizes.listHeight));

    m_buttonCanvas =
        std::make_unique<IMultiCellCanvas>(id + kEventListButtonCanvasOffset, client, client);
    m_buttonCanvas->setFont(IFont("WarpSans Bold", 9));
    m_buttonCanvas->setMinimumSize(ISize(sizes.buttonsWidth, sizes.buttonsHeight));
    // Button n gets the id offset kEventListAddOffset + n, which button() reverses, and row 2 +
    // 2n, so the five stand in rows 2, 4, 6, 8 and 10 with a gap between.
    for (unsigned long n = 0; n < 5; ++n) {
        m_buttons[n] = std::make_unique<IPushButton>(id + kEventListAddOffset + n,
                                                     m_buttonCanvas.get(), m_buttonCanvas.get());
        m_buttons[n]->setText(kButtonTexts[n]);
        m_buttonCanvas->addToCell(m_buttons[n].get(), 2, 2 + 2 * n);
    }

    m_progress = std::make_unique<IProgressIndicator>(id + kEventListProgressOffset, client, client,
                                                      IRectangle(), kEventListProgressTicks, 0);
    m_progress->setMinimumSize(ISize(sizes.progressWidth, sizes.progressHeight));

    m_client->addToCell(m_header.get(), 2, 2, 3, 1);
    m_client->addToCell(m_list.get(), 2, 3);
    m_client->addToCell(m_buttonCanvas.get(), 4, 3);
    m_client->addToCell(m_progress.get(), 2, 4);
    m_client->setColumnWidth(2, sizes.listWidth, true);
    m_client->setRowHeight(3, sizes.listHeight, true);
    setClient(m_client.get());
}

// Until this is called, the buttons and the double click do nothing.
IEventList& IEventList::initializePart() {
    connectButtons();
    return *this;
}

void IEventList::connectButtons() {
    // The second entry is null because editEvent takes arguments and does not fit this pointer
    // type; n == 1 gets its own lambda below, so the null is never called.
    void (IEventList::*const actions[5])() = {&IEventList::addEvent, nullptr,
                                              &IEventList::deleteEvent, &IEventList::transmitEvent,
                                              &IEventList::silence};
    for (int n = 0; n < 5; ++n) {
        std::function<void()> action =
            n == 1 ? std::function<void()>([this] { editEvent(true); })
                   : std::function<void()>([this, a = actions[n]] { (this->*a)(); });
        m_connections[n] = std::make_unique<IConnection>(IButton::buttonClickId, action);
        m_connections[n]->handleNotificationsFor(*m_buttons[n]);
    }
    // A double click (or Enter) on a row edits it while the buttons are live.
    m_connections[5] = std::make_unique<IConnection>(IListBox::enterId, [this] {
        // updateButtons does not disable the list box, so a double click can arrive during a load
        // or without a track.
        if (buttonsEnabled()) editEvent(true);
    });
    m_connections[5]->handleNotificationsFor(*m_list);
}

// Takes an id offset, not an index: kEventListAddOffset + 2 gives m_buttons[2], the Delete button.
// An offset outside the five is not checked for.
IPushButton& IEventList::button(unsigned long offset) {
    return *m_buttons[offset - kEventListAddOffset];
}

bool IEventList::buttonsEnabled() const {
    return m_track && !m_loadRunning;
}

void IEventList::showEvents(IMidiTrack* track) {
    m_track = track;
    m_rows = EventListRowSource(track);
    resetList();
}

// The time base is taken when the load starts, and loaded uses that one even if the current base
// changes meanwhile. As the result comes by a post to this thread, m_currentLoad is set before
// loaded can compare it.
void IEventList::resetList() {
    if (!m_track) return;
    m_rows.clear();
    m_list->rowsChanged();
    m_stale = false;
    m_loadRunning = true;
    updateButtons();
    m_loadTimeBase = currentEventListTimeBase();
    m_currentLoad = m_loader.start(*m_track);
}

// Drops rows that a newer load has overtaken: once load 8 has started, those of load 7 are
// ignored. m_stale is left as it is, so rows that arrive after stopLoading are still reloaded
// before a command uses them.
void IEventList::loaded(std::shared_ptr<EventListRows> rows, std::uint64_t load) {
    if (load != m_currentLoad || !m_track) return;
    m_rows.setRows(std::move(rows), m_loadTimeBase);
    m_list->rowsChanged();
    m_loadRunning = false;
    updateButtons();
}

// Works in two layers: the canvas gates all five buttons by track and load, and Add, Edit and
// Delete also need the transport idle. Transmit and Silence therefore stay live during playback.
void IEventList::updateButtons() {
    const bool live = buttonsEnabled();
    m_buttonCanvas->enable(live);
    const bool busy = m_busy || (m_isBusy && m_isBusy());
    for (unsigned long n = 0; n < 3; ++n) m_buttons[n]->enable(live && !busy);
}

void IEventList::setBusy(bool busy) {
    m_busy = busy;
    updateButtons();
}

// Asks again at the moment of the act, because m_isBusy may answer differently than when the
// buttons were last set.
bool IEventList::mayChange() {
    return buttonsEnabled() && !m_busy && !(m_isBusy && m_isBusy());
}

// True means a reload has begun and the caller must give up its command, since the selected row
// came from the old rows and could name another event.
bool IEventList::reloadIfStale() {
    if (!m_stale) return false;
    resetList();
    return true;
}

void IEventList::changed() {
    resetList();
    if (m_keeper) m_keeper->trackChanged(m_track, this);
}

void IEventList::addEvent() {
    if (!mayChange() || reloadIfStale()) return;
    std::uint8_t kind = editNote;
    unsigned long result;
    {
        IAddEvent chooser(kAddEventId, desktopWindow(), this, &kind, m_screenWidth);
        chooser.initializePart();
        result = runModalDialog(chooser);
    }
    if (result != 1) return;
    if (m_modified) *m_modified = 1;
    editEvent(false, static_cast<EditKind>(kind));
    // An accepted edit has already called changed, which leaves m_loadRunning set; this avoids a
    // second reload.
    if (!m_loadRunning) changed();
}

// Serves Edit and Add. Edit needs a selected row; Add without one takes row 0, or the default time
// and position 0 when the list is empty.
void IEventList::editEvent(bool editMode, EditKind kind) {
    if (!mayChange() || reloadIfStale()) return;
    long selected = m_list->selection();
    if (editMode && selected < 0) return;
    if (!editMode && selected < 0 && m_rows.rowCount() > 0) {
        m_list->select(0);
        selected = 0;
    }
    IString timeText = kEditorAddTimeText;
    std::size_t position = 0;
    if (selected >= 0 && m_rows.rowCount() > 0) {
        timeText = m_rows.timeText(static_cast<unsigned long>(selected));
        position = m_rows.positionOf(static_cast<unsigned long>(selected));
    }
    // Each way out below answers this with trackChanged, directly or through changed; a new early
    // return must do the same, or the other lists are left waiting.
    if (m_keeper) m_keeper->trackAboutToChange(m_track, this);
    if (m_track->toAbsoluteTimes() != 0) {
        if (m_keeper) m_keeper->trackChanged(m_track, this);
        return;
    }
    unsigned long result;
    {
        IEventWindow editor(kEventEditorId, desktopWindow(), this, *m_track, position,
                            currentEventListTimeBase(), m_screenWidth, editMode, kind);
        editor.initializePart();
        editor.parseTime(timeText);
        result = runModalDialog(editor);
    }
    // Needed after OK and Cancel alike, because the times were made absolute in both cases, and
    // before a list reads the track again.
    finishTrackChange(*m_track);
    if (result != 1) {
        // Nothing changed: the other lists of the track take their rows again at once.
        if (m_keeper) m_keeper->trackChanged(m_track, this);
        return;
    }
    if (m_modified) *m_modified = 1;
    changed();
}

void IEventList::deleteEvent() {
    if (!mayChange() || reloadIfStale()) return;
    const long selected = m_list->selection();
    if (selected < 0) return;
    if (m_keeper) m_keeper->trackAboutToChange(m_track, this);
    // The row is translated to the event's position in the track, as the two numbers can differ
    // when the track holds events that are not listed.
    if (!deleteListedEvent(*m_track, m_rows.positionOf(static_cast<unsigned long>(selected)))) {
        if (m_keeper) m_keeper->trackChanged(m_track, this);
        return;
    }
    if (m_modified) *m_modified = 1;
    changed();
}

// Sending leaves the track as it is, so the busy state is not asked; stale rows still force a
// reload first.
void IEventList::transmitEvent() {
    if (!buttonsEnabled() || reloadIfStale()) return;
    const long selected = m_list->selection();
    if (selected < 0) return;
    m_track->sendEvent(static_cast<int>(m_rows.positionOf(static_cast<unsigned long>(selected))));
}

void IEventList::silence() {
    if (!m_track) return;
    const MidiMessageStruct message = silenceMessage(*m_track, m_wrapper);
    // Without MIDI there is nowhere to send it, and nothing to say.
    if (message.instance != 0) rtmidiSend(&message, 1);
}

void IEventList::trackChanged() {
    resetList();
}

// The buttons come back on although the rows are old; m_stale makes the next command that needs a
// row reload instead.
void IEventList::stopLoading() {
    m_loader.stop();
    m_loadRunning = false;
    // Until the change is announced as done, the rows may name events that have moved.
    m_stale = true;
    updateButtons();
}

// The track is forgotten before the list box is told to look at its rows again, so no row reaches
// for it. close comes last because it can delete this window.
void IEventList::trackGone() {
    m_loader.stop();
    m_track = nullptr;
    m_rows.forgetTrack();
    m_list->rowsChanged();
    if (m_keeper) m_keeper->remove(this);
    m_keeper = nullptr;
    close();
}

bool IEventList::systemCommand(ICommandEvent& event) {
    // A close during a load ends the loader first; the close goes on.
    if (event.commandId() == ICommandHandler::closeCommandId) m_loader.stop();
    return false;
}
