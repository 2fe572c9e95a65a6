#pragma once
// The "Rhythm Editor": a drum pattern on a grid of instruments by sixteenth steps, two bars
// at a time; the pattern is previewed, played alone through the transport, kept in
// drum-pattern files and copied into a track by Fill. Modeless; each use of its command
// builds another, and each deletes itself when closed. GUI thread; the engine's notices
// arrive as posted commands.

#include <array>
#include <memory>

#include "editing/DrumFill.hpp"
#include "editing/DrumGridModel.hpp"
#include "editing/DrumListAccess.hpp"
#include "mainwin/TransportUsers.hpp"
#include "platform/base/ISequence.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IFrameWindow.hpp"

class DrumPatternPlayback;
class ICellGrid;
class IConnection;
class IFlyOverHelpHandler;
class IFlyText;
class IMidiTimerServices;
class IMidiTrack;
class IMultiCellCanvas;
class IPopUpMenu;
class IProfile;
class IRealTimeMidi;
class IStaticText;
class IToolBar;
class IToolBarButton;
class IViewPort;

class IEventListsPart;

class IDrumGridEditor : public IFrameWindow, private ICommandHandler, private ITransportUser {
  public:
    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec(int screenWidth);

    // transport is null while MIDI is off: then nothing plays. users is the main window,
    // which asks the editor before it closes and tells it when it goes.
    IDrumGridEditor(unsigned long id, IWindow* parent, IWindow* owner,
                    IMidiTimerServices* transport, ISequence<IMidiTrack*>* sequence,
                    IRealTimeMidi* wrapper, int* modified, int screenWidth, ITransportUsers* users,
                    const DrumListAccess& drumLists);
    ~IDrumGridEditor() override;

    IDrumGridEditor& initializePart();
    // The main window's open event lists (may be none): a fill changes a track of theirs.
    void setEventLists(IEventListsPart* lists) { m_eventLists = lists; }

    // The tool bar's operations.
    // Ends the pattern (offering to save it); false when a save was asked for and did not
    // happen, so that what asked stops.
    bool closePattern();
    void openDrumPattern();
    bool readPatternFile(const IString& name);
    void showDrumFill();
    void fillTrack(const DrumFillRecordStruct& record);
    void playPattern();
    void stopPattern();
    void nextBars();
    void previousBars();
    void showDrumMapper();
    // The grid.
    void clearGrid();
    void setupGrid();
    void deleteEvent();

    // State and controls, for tests.
    DrumGridModel& model() { return m_model; }
    bool isPlaying() const { return m_playing; }
    const IString& fileName() const { return m_fileName; }
    ICellGrid& grid() const { return *m_grid; }
    IViewPort& viewPort() const { return *m_viewPort; }
    IToolBarButton& button(unsigned long id) const;
    IStaticText& barsLabel() const { return *m_barsLabel; }
    IPopUpMenu* cellMenu() const { return m_cellMenu.get(); }
    IFlyText& flyText() const { return *m_flyText; }

  private:
    class GridMouse;

    bool command(ICommandEvent& event) override;
    bool systemCommand(ICommandEvent& event) override;
    void stopPlayback() override;
    bool offerToSaveBeforeExit() override;
    void mainWindowClosing() override;

    void buildGrid(int screenWidth);
    void buildToolBar();
    void fillNames();
    void connectButtons();
    void cellSelected(int row, int column);
    void previewKey(int key);
    void velocityEntered();
    void showCellMenu();
    void beginCellEdit();
    void showBars();
    enum class SaveResult { declined, saved, notSaved };
    SaveResult savePattern();
    // Ends a running playback first; false when none can be ended (never).
    void endPlaybackFirst();
    void finishPlayback();
    bool fillAllowed();

    IMidiTimerServices* m_transport;
    ISequence<IMidiTrack*>* m_sequence;
    IRealTimeMidi* m_wrapper;
    int* m_modified;
    int m_screenWidth;
    ITransportUsers* m_users;
    IEventListsPart* m_eventLists = nullptr;
    DrumListAccess m_drumLists;
    DrumGridModel m_model;
    std::unique_ptr<DrumPatternPlayback> m_playback;
    IString m_fileName;
    bool m_playing = false;
    int m_workRow = 0, m_workColumn = 0;  // the cell in work
    int m_editRow = 0, m_editColumn = 0;  // the cell whose edit is open

    std::unique_ptr<IViewPort> m_viewPort;
    std::unique_ptr<ICellGrid> m_grid;
    std::unique_ptr<IToolBar> m_toolBar;
    std::array<std::unique_ptr<IToolBarButton>, 10> m_buttons;
    std::array<std::unique_ptr<IConnection>, 10> m_connections;
    std::unique_ptr<IMultiCellCanvas> m_barsBack;
    std::unique_ptr<IStaticText> m_barsLabel;
    std::unique_ptr<IFlyText> m_flyText;
    std::unique_ptr<IFlyOverHelpHandler> m_flyOverHelp;
    std::unique_ptr<IPopUpMenu> m_cellMenu;
    std::unique_ptr<GridMouse> m_gridMouse;
};
