#pragma once
// The mixer: a strip per MIDI track (volume, pan, echo flag), 32 level bars above them and
// the engine's echo settings beside them. It exists only with a transport, lives as long as
// the main window and its close only hides it. GUI thread; the engine's timer thread reads
// the echo values and the tracks' volumes it writes (all atomic).

#include <memory>
#include <vector>

#include "mainwin/SecondaryWindows.hpp"
#include "platform/ui/IFrameWindow.hpp"

class HideOnCloseHandler;
class ICheckBox;
class IConnection;
class IFlyOverHelpHandler;
class IFlyText;
class ILevelBar;
class IMidiEngine;
class IMixerStrip;
class IMultiCellCanvas;
class INumericSpinButton;
class ISetCanvas;
class ISplitCanvas;
class IStaticText;
class IViewPort;

class ITrackMixer : public IFrameWindow, public IMixerWindowPart {
  public:
    ITrackMixer(IRealTimeMidi* midi, unsigned long id, IWindow* parent, IWindow* owner,
                ISequence<IMidiTrack*>* sequence, IMidiTimerServices* transport, int* modified,
                int screenWidth, const IRectangle& rect,
                const IFrameWindow::Style& style = defaultStyle(),
                const char* title = defaultTitle());
    ~ITrackMixer() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec(int screenWidth);

    ITrackMixer& initializePart();
    IFrameWindow& frame() override { return *this; }
    void updateVolumeList() override;
    // Shows the engine's echo switch in "Enable" each time.
    IWindow& show(bool visible = true) override;

    // Children, for tests.
    std::size_t stripCount() const { return m_strips.size(); }
    IMixerStrip& strip(int number) const { return *m_strips[std::size_t(number - 1)]; }
    ILevelBar& levelBar(int index) const { return *m_levelBars[std::size_t(index)]; }
    INumericSpinButton& delaySpin() const { return *m_delay; }
    INumericSpinButton& damperSpin() const { return *m_damper; }
    INumericSpinButton& decaySpin() const { return *m_decay; }
    ICheckBox& enableBox() const { return *m_enable; }

  private:
    void buildEchoPanel(unsigned long id);
    void buildLevelRow(unsigned long id);
    void addStrip();
    IMidiTrack* trackOf(int strip) const;
    int trackCount() const;
    void volumeChanged(int strip, int volume);
    void panChanged(int strip, int pan);
    void echoClicked(int strip, bool on);
    void connectEcho();

    ISequence<IMidiTrack*>* m_sequence;
    IMidiTimerServices* m_transport;
    IMidiEngine* m_engine;
    int* m_modified;
    bool m_updating = false;
    std::unique_ptr<ISplitCanvas> m_client;
    std::unique_ptr<ISplitCanvas> m_stripArea;
    std::unique_ptr<IMultiCellCanvas> m_echoPanel;
    std::vector<std::unique_ptr<IStaticText>> m_echoLabels;
    std::unique_ptr<INumericSpinButton> m_delay, m_damper, m_decay;
    std::unique_ptr<ICheckBox> m_enable;
    std::unique_ptr<IMultiCellCanvas> m_levelRow;
    std::vector<std::unique_ptr<ILevelBar>> m_levelBars;
    std::vector<std::unique_ptr<IStaticText>> m_levelLabels;
    std::unique_ptr<IViewPort> m_viewPort;
    std::unique_ptr<ISetCanvas> m_stripCanvas;
    std::vector<std::unique_ptr<IMixerStrip>> m_strips;
    std::unique_ptr<IFlyText> m_flyText;
    std::unique_ptr<IFlyOverHelpHandler> m_flyOver;
    std::unique_ptr<HideOnCloseHandler> m_closeHandler;
    std::vector<std::unique_ptr<IConnection>> m_connections;
};
