#pragma once
// The "Audio Track" window: the time ruler over a container of event icons, one lane per
// wave. Add Wave, pop-up menus, drags (Ctrl copies), the Position and Volume dialogs and
// Enter reach the audio track through AudioTrackModel. Closing only hides it. While the
// transport plays or records (setBusy) it refuses what changes the track. GUI thread.

#include <memory>
#include <unordered_map>

#include "audio/AudioRulerLabels.hpp"
#include "audio/AudioTrackModel.hpp"
#include "audio/AudioTrackWindowTexts.hpp"
#include "mainwin/SecondaryWindows.hpp"
#include "platform/ui/IContainerControl.hpp"
#include "platform/ui/IFrameWindow.hpp"

class AudioEventIcon;
class ICanvas;
class IContainerObject;
class IFlyOverHelpHandler;
class IFlyText;
class IInfoArea;
class ICommandHandler;
class IConnection;
class IMultiCellCanvas;
class IPopUpMenu;
class IToolBar;
class IToolBarButton;
class IViewPort;
class IMidiTrack;
class ITrack;

class IVisualAudioTrack : public IFrameWindow, public IAudioTrackWindowPart {
  public:
    IVisualAudioTrack(unsigned long id, IWindow* parent, IWindow* owner, IAudioTrack* audioTrack,
                      int* modified, int screenWidth, const IRectangle& rect = IRectangle(),
                      const IFrameWindow::Style& style = defaultStyle(),
                      const char* title = kAudioTrackTitle);
    ~IVisualAudioTrack() override;

    static IFrameWindow::Style defaultStyle();
    // 740 x 345, or 840 x 460 on a screen wider than 800 pixels.
    static IRectangle defaultFramingSpec(int screenWidth);
    IVisualAudioTrack& initializePart();

    // What the main window calls.
    IFrameWindow& frame() override { return *this; }
    void clearAudioTrack() override;
    void loadAudioEvents() override;
    // True while the transport plays or records: changes are refused and their items grey.
    void setBusy(bool busy) override;
    // The sequence whose track 1 gives the ruler's time labels (none: 120 BPM throughout).
    void setSequence(ISequence<IMidiTrack*>* sequence) { m_sequence = sequence; }

    // For tests and tools.
    AudioTrackModel& model() { return *m_model; }
    IContainerControl& container() const { return *m_container; }
    ICanvas& ruler() const { return *m_ruler; }
    IViewPort& viewPort() const { return *m_viewPort; }
    IToolBarButton& toolButton(unsigned long id) const;
    IPopUpMenu* popUpMenu() const { return m_popUp.get(); }
    IInfoArea& infoArea() const { return *m_infoArea; }
    AudioRulerFormat rulerFormat() const { return m_rulerFormat; }
    int barsDrawn() const { return m_barsDrawn; }
    // A point inside the object's icon, in the container's coordinates.
    static IPoint iconPoint(const IAudioEventObject& object);
    IAudioEventObject* objectAt(const IPoint& at) const;
    // The container's cursored object (the one last pressed or given a pop-up menu), which
    // Enter plays; none once deleted.
    IAudioEventObject* cursoredObject() const;

    // The window's actions, as its controls call them.
    void openWaveFile();
    void eventCommand(unsigned long id);
    void setBars(int bars);
    void showPopUpMenu(const IPoint& at);

  private:
    class ContainerHandlers;
    class RulerPainter;
    class Commands;
    friend class ContainerHandlers;
    friend class RulerPainter;
    void buildControls(int screenWidth);
    void buildHelp();
    void connectButtons();
    void attachCommands();
    void updateContainerSize();
    // The container's icons made to match the model's objects: their places, texts and
    // emphasis. The model also changes without the window (the main window's hooks, tests).
    void showObjects();
    IAudioEventObject* objectOf(const IContainerObject* record) const;
    void scrollToObject(const IAudioEventObject* object);
    void paintBackground(class IGraphicContext& context);
    void paintRuler(IGraphicContext& context, const IRectangle& area);
    void positionCommand();
    void propertiesCommand();
    void editWave(IAudioEventObject& object);
    void insertCommand(int kind);

    std::unique_ptr<AudioTrackModel> m_model;
    ISequence<IMidiTrack*>* m_sequence = nullptr;
    const ITrack* conductor() const;
    std::unique_ptr<IViewPort> m_viewPort;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<ICanvas> m_ruler;
    std::unique_ptr<IContainerControl> m_container;
    std::unordered_map<const IAudioEventObject*, AudioEventIcon*> m_icons;
    std::unique_ptr<IInfoArea> m_infoArea;
    std::unique_ptr<IFlyText> m_flyText;
    std::unique_ptr<IFlyOverHelpHandler> m_flyOverHelp;
    std::unique_ptr<IToolBar> m_toolBar;
    std::unique_ptr<IToolBarButton> m_buttons[4];
    std::unique_ptr<IConnection> m_connections[4];
    std::unique_ptr<ContainerHandlers> m_containerHandlers;
    std::unique_ptr<RulerPainter> m_rulerPainter;
    std::unique_ptr<Commands> m_commands;
    std::unique_ptr<IPopUpMenu> m_popUp;
    IAudioEventObject* m_popUpObject = nullptr;
    IPoint m_menuPoint;
    AudioRulerFormat m_rulerFormat = audioRulerBeats;
    int m_barsDrawn = 0;
    int m_rulerWidth;
    int m_screenWidth;
};

// Registers the window's factory for SecondaryWindowKind::audioTrack.
void registerAudioTrackWindow();
