#pragma once
// The modal "Volume" dialog: the value 0-64 of a volume event, always offered as 32.
// "~Ok" writes it into the caller's integer and ends with 1; "~Cancel" ends with 0.
// GUI thread.

#include <memory>

#include "audio/AudioDialogTexts.hpp"
#include "platform/ui/IFrameWindow.hpp"

class IConnection;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class IStaticText;

class IVolume : public IFrameWindow {
  public:
    IVolume(unsigned long id, IWindow* parent, IWindow* owner, int& volume,
            const IRectangle& rect = defaultFramingSpec(),
            const IFrameWindow::Style& style = defaultStyle(),
            const char* title = kAudioVolumeTitle);
    ~IVolume() override;

    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();
    IVolume& initializePart();

    INumericSpinButton& volumeField() const { return *m_field; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    int& m_volume;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IStaticText> m_label;
    std::unique_ptr<INumericSpinButton> m_field;
    std::unique_ptr<IMultiCellCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok;
    std::unique_ptr<IPushButton> m_cancel;
    std::unique_ptr<IConnection> m_okConnection;
    std::unique_ptr<IConnection> m_cancelConnection;
};
