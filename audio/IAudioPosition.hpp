#pragma once
// The modal "Position" dialog: bar, beat and tick for an event of the audio track window.
// "~OK" writes the three values into the caller's integers and ends with 1; "~Cancel" ends
// with 0 and writes nothing. GUI thread.

#include <memory>

#include "audio/AudioDialogTexts.hpp"
#include "platform/ui/IFrameWindow.hpp"

class IConnection;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class IStaticText;

class IAudioPosition : public IFrameWindow {
  public:
    // The denominator is not used: every bar has bar 1's numerator of beats.
    IAudioPosition(unsigned long id, IWindow* parent, IWindow* owner, int division, int numerator,
                   int denominator, int& bar, int& beat, int& tick,
                   const IRectangle& rect = defaultFramingSpec(),
                   const IFrameWindow::Style& style = defaultStyle(),
                   const char* title = kAudioPositionTitle);
    ~IAudioPosition() override;

    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();
    IAudioPosition& initializePart();

    // The controls, for tests.
    INumericSpinButton& barField() const { return *m_fields[0]; }
    INumericSpinButton& beatField() const { return *m_fields[1]; }
    INumericSpinButton& tickField() const { return *m_fields[2]; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    void accept();

    int& m_bar;
    int& m_beat;
    int& m_tick;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IStaticText> m_labels[3];
    std::unique_ptr<INumericSpinButton> m_fields[3];
    std::unique_ptr<IMultiCellCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok;
    std::unique_ptr<IPushButton> m_cancel;
    std::unique_ptr<IConnection> m_okConnection;
    std::unique_ptr<IConnection> m_cancelConnection;
};
