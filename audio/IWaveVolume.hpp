#pragma once
// The modal "Volume" dialog of the wave editor's Volume command: a percentage of 10 to 500,
// offered as 10 every time. "~Ok" writes it into the caller's integer and ends with 1;
// "~Cancel" ends with 0. GUI thread.

#include <memory>

#include "audio/WaveEditTexts.hpp"
#include "platform/ui/IFrameWindow.hpp"

class IConnection;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class IStaticText;

class IWaveVolume : public IFrameWindow {
  public:
    IWaveVolume(unsigned long id, IWindow* parent, IWindow* owner, int* percent,
                const IRectangle& rect = defaultFramingSpec(),
                const IFrameWindow::Style& style = defaultStyle(),
                const char* title = defaultTitle());
    ~IWaveVolume() override;

    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();
    static const char* defaultTitle() { return kWaveVolumeTitle; }
    IWaveVolume& initializePart();

    INumericSpinButton& percentField() const { return *m_field; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    void makeConnections();

    int* m_percent;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<INumericSpinButton> m_field;
    std::unique_ptr<IStaticText> m_label;
    std::unique_ptr<IMultiCellCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok;
    std::unique_ptr<IPushButton> m_cancel;
    std::unique_ptr<IConnection> m_okConnection;
    std::unique_ptr<IConnection> m_cancelConnection;
};
