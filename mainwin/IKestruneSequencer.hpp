#pragma once
// The main window: menu bar, two tool bars, the position and time displays, tempo and key
// spins, the time-signature field, the track grid in its view port, the status line with
// fly-over help and the help window; and, built in its constructor, the program's
// start-up: audio library, audio recorder, real-time MIDI, the transport (or the MIDI-off
// state), the settings of SEQUENCE.INI and the empty sequence.
//
// The members are declared so that destruction runs: transport (wakes and joins the
// engine), audio track, tracks, wrapper (unlink, disable, stop timer), recorder, audio
// library (voice counters 0), then the windows. A failed construction leaves nothing open.
// Everything runs on the GUI thread; the engine reaches the window by posted commands.

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "mainwin/AudioLibrarySession.hpp"
#include "mainwin/GridColorSettings.hpp"
#include "mainwin/MainWindowControls.hpp"
#include "mainwin/MenuDispatch.hpp"
#include "mainwin/SecondaryWindows.hpp"
#include "mainwin/StartupSettings.hpp"
#include "mainwin/TrackSequence.hpp"
#include "mainwin/TransportUsers.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IFrameWindow.hpp"
#include "resources/MainWindowIds.hpp"

class IAudioRecorder;
class IAudioTrack;
class ICellGrid;
class IDropTarget;
class IConnection;
class IEntryField;
class IFlyOverHelpHandler;
class IFlyText;
class IHelpWindow;
class IInfoArea;
class IMenuBar;
class IMidiTimerServices;
class IMultiCellCanvas;
class INumericSpinButton;
class IPopUpMenu;
class IProfile;
class ISplitCanvas;
class ITextSpinButton;
class IToolBar;
class IToolBarButton;
class IViewPort;
class RealTimeMidiSession;
struct SequenceContents;

// The meter field: an entry field that knows the main window.
class ITimeSignatureField;

class IKestruneSequencer : public IFrameWindow, public ICommandHandler, public ITransportUsers {
  public:
    static const IString readyId;  // "IKestruneSequencer::ready"

    IKestruneSequencer(unsigned long id, IWindow* parent, IWindow* owner,
                       const IRectangle& rectangle, const IFrameWindow::Style& style,
                       const char* title);
    ~IKestruneSequencer() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec() { return IRectangle(); }

    IKestruneSequencer& initializePart();
    bool makeConnections();

    // Start-up steps of other issues' use.
    void initializeMIDISystem();
    int reportMidiError(int code);
    void setDivision(int ticks);
    // After the settings notebook's OK: colours (when changed), the file format and
    // division of new sequences, and the patch names for the track editor.
    void applySettings();
    // The record the settings notebook writes into.
    GridColorSettings& gridColorRecord() { return m_gridColors; }

    // State.
    int midiDisabled() const { return m_midiDisabled; }
    bool recordingUnavailable() const { return m_recordingUnavailable.load(); }
    int digitalAudio() const { return m_digitalAudio; }
    int screenWidth() const { return m_screenWidth; }
    const GridColorSettings& gridColors() const { return m_gridColors; }
    const StartupSettingsStruct& startupSettings() const { return m_settings; }
    const IString& fileHistory(int entry) const { return m_fileHistory[entry]; }
    const IString& fileFormat() const { return m_fileFormat; }
    int division() const { return m_division; }
    int* modifiedFlag() { return &m_modified; }
    const IString& inputPortName() const { return m_inputPortName; }
    const IString& outputPortName() const { return m_outputPortName; }
    ISequence<IMidiTrack*>& sequence() { return m_tracks.tracks(); }
    int trackCounter() const { return m_trackCounter; }
    int selectedRow() const { return m_selectedRow; }
    int recordRow() const { return m_recordRow; }
    const IRectangle& mixerRectangle() const { return m_mixerRectangle; }

    // The parts, for the menu, transport and file commands and for tests.
    IRealTimeMidi* realTimeMidi() const;
    IMidiTimerServices* transport() const { return m_transport.get(); }
    IAudioRecorder* audioRecorder() const { return m_audioRecorder.get(); }
    IAudioTrack* audioTrack() const { return m_audioTrack.get(); }
    ISoundControl& soundControl() { return m_audioLibrary->soundControl(); }
    ICellGrid& trackGrid() const { return *m_trackGrid; }
    IViewPort& gridViewPort() const { return *m_gridViewPort; }
    IMenuBar& menuBar() const { return *m_menuBar; }
    IPopUpMenu& popUpMenu() const { return *m_popUpMenu; }
    IToolBar& mainToolBar() const { return *m_mainToolBar; }
    IToolBar& displayToolBar() const { return *m_displayToolBar; }
    IToolBarButton* button(unsigned long id) const;
    INumericSpinButton& tempoSpin() const { return *m_tempoSpin; }
    ITextSpinButton& keySpin() const { return *m_keySpin; }
    IEntryField& positionDisplay() const { return *m_positionDisplay; }
    IEntryField& timeDisplay() const { return *m_timeDisplay; }
    IEntryField& timeSignatureField() const;
    IInfoArea& infoArea() const { return *m_infoArea; }
    IFlyText& flyText() const { return *m_flyText; }
    IHelpWindow& helpWindow() const { return *m_helpWindow; }
    ISecondaryWindow* secondaryWindow(SecondaryWindowKind kind) const {
        return m_windows[std::size_t(kind)].get();
    }

    // Opens (first use) or shows a kept window; false when its kind has no factory.
    bool openSecondaryWindow(SecondaryWindowKind kind, bool focus = true);
    // Tells every kept window that the tracks were replaced (New, a file read, a
    // conversion), then has the mixer rebuild its list and the bars window refresh. (The
    // event lists were closed before the old tracks went.)
    void notifySequenceReplaced();
    // The keeper of the open event lists; none when no factory is registered.
    IEventListsPart* eventLists() const { return m_eventLists.get(); }
    // The pop-up request of the track grid.
    void showPopUpMenu(const IPoint& at);

    // Transport controls (IKestruneSequencerTransport.cpp).
    void playPressed();
    void stopPressed();
    void recordPressed();
    void audioRecordPressed();
    void nextBar();
    void previousBar();
    void toggleMetronome();
    void turnOffAllNotes();
    TransportActivity transportActivity() const { return m_activity; }
    // The windows that play through the transport themselves.
    void addTransportUser(ITransportUser* user) override;
    void removeTransportUser(ITransportUser* user) override;
    bool claimTransport(ITransportUser* user) override;
    void releaseTransport(ITransportUser* user) override;
    // Menu commands (IKestruneSequencerMenus.cpp); a disabled item's command does nothing.
    void dispatchMenuCommand(unsigned long id);
    void toggleMixerWindow();
    // Shut-down (IKestruneSequencerShutdown.cpp): writes the placement and history, then
    // true when the close is refused.
    bool cleanUp();
    // The save question when there are changes; false when the close, New, Open or Close
    // must not go on (a Yes whose save failed or was cancelled).
    bool promptSaveChanges();
    // Times the close ran its clean-up; for tests.
    int cleanUps() const { return m_cleanUps; }
    // Files (IKestruneSequencerFiles.cpp).
    const IString& currentFile() const { return m_currentFile; }
    // saveType 0 Save (the dialog only without a name), 1 Save As; true when written.
    bool saveSequencerFile(int saveType);
    // An empty name asks the file dialog; true when the file was read and installed.
    bool openSequencerFile(const IString& name = IString());
    void createNewSequence();
    // The program's first argument, opened once the window stands.
    void openStartArgument();

  protected:
    bool command(ICommandEvent& event) override;
    bool systemCommand(ICommandEvent& event) override;

  private:
    class GridMouse;

    // Construction, in the constructor's order (IKestruneSequencer.cpp).
    void placeFrame(const IProfile& profile);
    void buildMenus();
    void buildToolBars();
    void buildStatusAndHelp();
    void buildButtons();
    void buildDisplays();
    void buildClientArea();
    void arrangeToolBars();
    void applyLook();
    // Start-up (IKestruneSequencerStartup.cpp).
    void startAudio();
    void readSettings(IProfile& profile);
    void enterMidiOffState();
    void startTransport();
    void applyTransportSettings();
    void autostartWindows();
    void createSequenceAndWindows();
    void showProblem(const IString& text);
    SecondaryWindowContext windowContext();
    // Grid (IKestruneSequencerGrid.cpp).
    void buildTrackGrid();
    void fillGrid();
    void addHistoryItems();
    // Controls' states (IKestruneSequencerControls.cpp).
    void applyControlStates();
    MainWindowStateStruct controlState() const;
    void enterActivity(TransportActivity activity);
    // A take empties the record track at its start and fills it at its end, and may give
    // the conductor a tempo and a meter: the open event lists stop loading around a step.
    void aroundTrackChanges(const std::function<void()>& step);
    // Engine and grid notices (IKestruneSequencerTransport.cpp).
    bool frameNotification(const ICommandEvent& event);
    void endOfData();
    void tempoChanged();
    void showSequenceTempo();
    void showSequenceMeter();
    // The row and column the grid's notice names: later clicks may have moved its
    // current cell by the time the notice arrives.
    void gridClicked(int row);
    void gridDoubleClicked(int row, int column);
    void toggleRecordMark(int row);
    void toggleMute(int row);
    IMidiTrack* trackForRow(int row);
    IMidiTrack* commandTrack();
    void connectButton(unsigned long id, std::function<void()> action);
    // Menus (IKestruneSequencerMenus.cpp).
    void toggleCheckedOption(unsigned long id);
    void appendTrack();
    void runRegisteredCommand(unsigned long id);
    void runTrackCommand(MenuAction action);
    void showNotice(const IString& text, const char* title);
    void requestClose();
    // Files (IKestruneSequencerFiles.cpp).
    // The current file and the title; the history too when intoHistory.
    void rememberFile(const IString& name, bool intoHistory);
    void layOutGridFor(const SequenceContents& contents);
    void installContents(SequenceContents& contents);
    void showReadFields(int tempo, int numerator, int denominator, int keyIndex);
    // Empties the audio track, through its window when there is one.
    void emptyAudioTrack();
    // After a native file's audio chunk: the window's objects, the window shown and focused.
    void showAudioEvents();
    // A file read's System Exclusive messages to the librarian, and the question to send them.
    void handOverSysEx();
    // Asks "File Exists!! Overwrite?" when a file of the name exists.
    bool mayReplaceFile(const IString& name);
    void acceptDroppedFiles();
    void convertSequence(MenuAction action);
    // Shut-down (IKestruneSequencerShutdown.cpp).
    void writeCloseSettings();
    // The sequence or the librarian holds unsaved changes.
    bool hasChanges();
    void tearDownEngine();
    // Help (IKestruneSequencerHelp.cpp).
    void buildHelpPages();
    void showHelp(unsigned long command);

    // The windows: destroyed last.
    std::unique_ptr<IMenuBar> m_menuBar;
    std::unique_ptr<ISplitCanvas> m_clientCanvas;
    std::unique_ptr<IMultiCellCanvas> m_cellCanvas;
    std::unique_ptr<IViewPort> m_gridViewPort;
    std::unique_ptr<IToolBar> m_mainToolBar;
    std::unique_ptr<IToolBar> m_displayToolBar;
    std::array<std::unique_ptr<IToolBarButton>, kMainButtonCount> m_buttons;
    std::unique_ptr<INumericSpinButton> m_tempoSpin;
    std::unique_ptr<ITextSpinButton> m_keySpin;
    std::unique_ptr<IEntryField> m_positionDisplay;
    std::unique_ptr<IEntryField> m_timeDisplay;
    std::unique_ptr<ITimeSignatureField> m_timeSignatureField;
    std::unique_ptr<IInfoArea> m_infoArea;
    std::unique_ptr<IFlyText> m_flyText;
    std::unique_ptr<IFlyOverHelpHandler> m_flyOverHelp;
    std::unique_ptr<IHelpWindow> m_helpWindow;
    std::unique_ptr<ICellGrid> m_trackGrid;
    std::unique_ptr<IPopUpMenu> m_popUpMenu;
    std::unique_ptr<GridMouse> m_gridMouse;
    std::unique_ptr<IDropTarget> m_dropTarget;
    std::vector<std::unique_ptr<IConnection>> m_connections;
    std::array<std::unique_ptr<ISecondaryWindow>, kSecondaryWindowKinds> m_windows;
    std::unique_ptr<IEventListsPart> m_eventLists;

    // Settings and state.
    GridColorSettings m_gridColors;
    StartupSettingsStruct m_settings;
    IString m_fileHistory[kHistoryEntries];
    IString m_fileFormat = "MThd";
    int m_division = 480;
    int m_midiDisabled = 0;
    std::atomic<bool> m_recordingUnavailable{false};
    int m_modified = 0;
    // Set while the program itself moves the tempo spin, so its notice is not sent back.
    bool m_settingTempo = false;
    TransportActivity m_activity = TransportActivity::idle;
    std::vector<ITransportUser*> m_transportUsers;
    ITransportUser* m_transportHolder = nullptr;  // while it plays, the window is busy
    int m_teardowns = 0;
    int m_cleanUps = 0;
    int m_digitalAudio = 0;
    IString m_inputPortName;
    IString m_outputPortName;
    IString m_currentFile;
    IString m_droppedFile;
    IRectangle m_mixerRectangle;
    int m_selectedRow = -1;
    int m_recordRow = -1;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    int m_trackCounter = 0;

    // The engine side, destroyed in the reverse of this order.
    std::unique_ptr<AudioLibrarySession> m_audioLibrary;
    std::unique_ptr<IAudioRecorder> m_audioRecorder;
    std::unique_ptr<RealTimeMidiSession> m_realTimeMidi;
    TrackSequence m_tracks;
    std::unique_ptr<IAudioTrack> m_audioTrack;
    std::unique_ptr<IMidiTimerServices> m_transport;
};
