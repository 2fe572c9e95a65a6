#pragma once
// The modal "Parameters" dialog of the four generators: the start and end frequency of the
// sweep, 8 to 4000 Hz, offered as 8 and 4000 every time. "~Ok" writes both into the
// caller's reals and ends with 1; "~Cancel" ends with 0. GUI thread.

#include <memory>

#include "audio/WaveEditTexts.hpp"
#include "platform/ui/IFrameWindow.hpp"

class IConnection;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class IStaticText;

class IEffectsParameters : public IFrameWindow {
  public:
    IEffectsParameters(unsigned long id, IWindow* parent, IWindow* owner, double* startHz,
                       double* endHz, const IFrameWindow::Style& style = defaultStyle(),
                       const IRectangle& rect = defaultFramingSpec(),
                       const char* title = defaultTitle());
    ~IEffectsParameters() override;

    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();
    static const char* defaultTitle() { return kWaveParametersTitle; }
    IEffectsParameters& initializePart();

    INumericSpinButton& startField() const { return *m_start; }
    INumericSpinButton& endField() const { return *m_end; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    double* m_startHz;
    double* m_endHz;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<INumericSpinButton> m_start;
    std::unique_ptr<INumericSpinButton> m_end;
    std::unique_ptr<IStaticText> m_startLabel;
    std::unique_ptr<IStaticText> m_endLabel;
    std::unique_ptr<IMultiCellCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok;
    std::unique_ptr<IPushButton> m_cancel;
    std::unique_ptr<IConnection> m_connections[2];
};
