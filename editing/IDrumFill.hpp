#pragma once
// The modal "Drum Fill" dialog: the track to fill and the range of bars. Ok copies the
// three values into the caller's record and ends with 1; Cancel ends with 0. It checks
// nothing beyond the spins' ranges. GUI thread.

#include <memory>
#include <vector>

#include "editing/DrumFill.hpp"
#include "platform/ui/IFrameWindow.hpp"

class IConnection;
class IMultiCellCanvas;
class INumericSpinButton;
class IPushButton;
class ISetCanvas;
class IStaticText;

class IDrumFill : public IFrameWindow {
  public:
    // The record's track number on entry is the highest the dialog offers.
    IDrumFill(unsigned long id, IWindow* parent, IWindow* owner, DrumFillRecordStruct* record,
              int screenWidth);
    ~IDrumFill() override;

    static IRectangle defaultFramingSpec(int screenWidth);
    static const char* defaultTitle();

    IDrumFill& initializePart();
    void accept();

    INumericSpinButton& trackSpin() const { return *m_spins[0]; }
    INumericSpinButton& fromSpin() const { return *m_spins[1]; }
    INumericSpinButton& toSpin() const { return *m_spins[2]; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }

  private:
    DrumFillRecordStruct* m_record;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IStaticText> m_labels[3];
    std::unique_ptr<INumericSpinButton> m_spins[3];
    std::unique_ptr<ISetCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok;
    std::unique_ptr<IPushButton> m_cancel;
    std::vector<std::unique_ptr<IConnection>> m_connections;
};
