#pragma once
// The modal "Quantize" window: moves one track's events towards a grid on a worker while
// a progress bar advances. The worker gets a copy of the events and the settings; the new
// times go into the track here, on the GUI thread, all at once. A close is refused while
// the worker runs. Result 1 only when the track changed.

#include <memory>

#include "platform/ui/IFrameWindow.hpp"

class ButtonWiring;
class ICheckBox;
class IMidiTrack;
class IMultiCellCanvas;
class INumericSpinButton;
class IProgressIndicator;
class IPushButton;
class ISetCanvas;
class IStaticText;
class ITextSpinButton;
class QuantizeJob;

class IQuantize : public IFrameWindow {
  public:
    IQuantize(unsigned long id, IWindow* parent, IWindow* owner, IMidiTrack* track,
              IMidiTrack* conductor, int screenWidth,
              const IRectangle& rectangle = defaultFramingSpec(),
              const IFrameWindow::Style& style = defaultStyle(),
              const char* title = defaultTitle());
    // Asks a running worker to stop, wakes a waiting one and joins it.
    ~IQuantize() override;

    static const char* defaultTitle();
    static IFrameWindow::Style defaultStyle();
    static IRectangle defaultFramingSpec();

    IQuantize& initializePart();
    void startQuantize();
    bool isRunning() const;

    INumericSpinButton& percentageField() const { return *m_percentage; }
    ICheckBox& startTimesBox() const { return *m_startTimes; }
    ICheckBox& durationBox() const { return *m_duration; }
    ITextSpinButton& resolutionField() const { return *m_resolution; }
    ICheckBox& filterBox() const { return *m_filter; }
    IPushButton& okButton() const { return *m_ok; }
    IPushButton& cancelButton() const { return *m_cancel; }
    IProgressIndicator& progress() const { return *m_progress; }

  private:
    class CloseGuard;
    void quantizeDone();

    IMidiTrack* m_track;
    int m_division;
    int m_screenWidth;
    std::unique_ptr<IMultiCellCanvas> m_canvas;
    std::unique_ptr<IStaticText> m_percentageText, m_resolutionText;
    std::unique_ptr<INumericSpinButton> m_percentage;
    std::unique_ptr<ICheckBox> m_startTimes, m_duration, m_filter;
    std::unique_ptr<ITextSpinButton> m_resolution;
    std::unique_ptr<ISetCanvas> m_buttons;
    std::unique_ptr<IPushButton> m_ok, m_cancel;
    std::unique_ptr<IProgressIndicator> m_progress;
    std::unique_ptr<ButtonWiring> m_wiring;
    std::unique_ptr<CloseGuard> m_closeGuard;
    std::unique_ptr<QuantizeJob> m_job;
};
