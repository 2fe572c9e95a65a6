#pragma once
// One strip of the mixer: "Track n", a volume dial, an echo check box and a pan dial,
// driving the track the mixer gives it. GUI thread.

#include <functional>
#include <memory>

#include "platform/ui/IMultiCellCanvas.hpp"

class ICheckBox;
class ICircularSlider;
class IConnection;
class ILevelBar;
class IStaticText;

class IMixerStrip : public IMultiCellCanvas {
  public:
    // What the strip's controls ask of the mixer, with the strip's number.
    struct Actions {
        std::function<void(int strip, int volume)> volumeChanged;
        std::function<void(int strip, int pan)> panChanged;
        std::function<void(int strip, bool on)> echoClicked;
    };

    IMixerStrip(int number, IWindow* parent, ILevelBar* levelBar, const Actions& actions);
    ~IMixerStrip() override;

    int number() const { return m_number; }
    ILevelBar* levelBar() const { return m_levelBar; }
    ICircularSlider& volumeDial() const { return *m_volume; }
    ICircularSlider& panDial() const { return *m_pan; }
    ICheckBox& echoBox() const { return *m_echo; }
    IStaticText& label() const { return *m_label; }

  private:
    int m_number;
    ILevelBar* m_levelBar;
    std::unique_ptr<IStaticText> m_label;
    std::unique_ptr<ICircularSlider> m_volume;
    std::unique_ptr<ICircularSlider> m_pan;
    std::unique_ptr<ICheckBox> m_echo;
    std::unique_ptr<IConnection> m_volumeConnection, m_panConnection, m_echoConnection;
};
