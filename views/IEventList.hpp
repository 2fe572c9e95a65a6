#pragma once
// The "Event List" window: every shown event of one MIDI track as a row of columns, filled
// by a loader thread, with Add, Edit, Delete, Transmit and Silence. Modeless; it deletes
// itself when closed, and leaves the EventListSet that keeps it. GUI thread.

#include <functional>
#include <memory>

#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "views/EditKind.hpp"
#include "views/EventListLoader.hpp"
#include "views/EventListRowSource.hpp"

class EventListSet;
class IColumnListBox;
class IConnection;
class IMidiTrack;
class IMultiCellCanvas;
class IProgressIndicator;
class IPushButton;
class IRealTimeMidi;
class IStaticText;

class IEventList : public IFrameWindow, private ICommandHandler {
  public:
    static IRectangle defaultFramingSpec(int screenWidth);

    // isBusy answers true while the transport plays or records; none counts as never.
    IEventList(unsigned long id, IWindow* parent, IWindow* owner, IRealTimeMidi* wrapper,
               int screenWidth, int* modified, EventListSet* keeper = nullptr,
               std::function<bool()> isBusy = {});
    ~IEventList() override;

    IEventList& initializePart();
    // Lists the track's events; the track must outlive the window or be let go first
    // (trackGone).
    void showEvents(IMidiTrack* track);
    void resetList();

    // Commands of the buttons.
    void addEvent();
    void editEvent(bool editMode, EditKind kind = editNote);
    void deleteEvent();
    void transmitEvent();
    void silence();

    // From the main window and the other lists.
    const IMidiTrack* track() const { return m_track; }
    // The track was changed elsewhere: the list reloads before it acts on a row again.
    void trackChanged();
    // The track is about to change elsewhere: a running load ends first, and the rows
    // count as stale until trackChanged or the next act reloads them.
    void stopLoading();
    // The track is deleted or replaced: the list closes without touching it.
    void trackGone();
    // The transport started or stopped.
    void setBusy(bool busy);

    bool isLoading() const { return m_loader.isLoading(); }
    // Controls, for tests.
    IColumnListBox& listBox() { return *m_list; }
    IPushButton& button(unsigned long offset);
    IProgressIndicator& progress() { return *m_progress; }
    IStaticText& header() { return *m_header; }
    bool buttonsEnabled() const;

  private:
    void buildControls(unsigned long id, int screenWidth);
    void connectButtons();
    void loaded(std::shared_ptr<EventListRows> rows, std::uint64_t load);
    void updateButtons();
    bool mayChange();
    bool reloadIfStale();
    void changed();
    bool systemCommand(ICommandEvent& event) override;

    IRealTimeMidi* m_wrapper;
    int m_screenWidth;
    int* m_modified;
    EventListSet* m_keeper;
    std::function<bool()> m_isBusy;
    IMidiTrack* m_track = nullptr;
    bool m_busy = false;
    bool m_stale = false;
    std::uint64_t m_currentLoad = 0;
    EventListTimeBase m_loadTimeBase;
    EventListRowSource m_rows{nullptr};
    bool m_loadRunning = false;  // GUI thread's view: from start until its rows arrive

    std::unique_ptr<IMultiCellCanvas> m_client, m_buttonCanvas;
    std::unique_ptr<IColumnListBox> m_list;
    std::unique_ptr<IStaticText> m_header;
    std::unique_ptr<IPushButton> m_buttons[5];
    std::unique_ptr<IProgressIndicator> m_progress;
    std::unique_ptr<IConnection> m_connections[6];
    EventListLoader m_loader;
};
