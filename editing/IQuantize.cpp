/*
 * Gathers the quantize settings, runs the calculation on a worker and installs the result on the
 * GUI thread. initializePart() connects the buttons and the close guard; Ok then enters
 * startQuantize(), which takes the events out of the track, fills the settings and starts m_job.
 * When the job ends, it posts quantizeDone() to this window, which writes the outcome into the
 * track and closes the window. From start to finish both buttons are disabled and the system close
 * is refused, so the window outlives the run.
 */
#include "editing/IQuantize.hpp"

#include "editing/BarDialogParts.hpp"
#include "editing/BarEditTexts.hpp"
#include "editing/QuantizeJob.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/ICommandHandler.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPointer.hpp"
#include "platform/ui/IProgressIndicator.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/ISetCanvas.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

constexpr IColor kLabelBackground(128, 128, 0);

}  // namespace

// Refuses the system menu's close while the worker runs.
class IQuantize::CloseGuard : public ICommandHandler {
  public:
    explicit CloseGuard(const IQuantize& window) : m_window(window) {}

  protected:
    // Returning true marks the command as handled, which keeps the default close from happening;
    // every other command, and a close with no worker running, passes through.
    bool systemCommand(ICommandEvent& event) override {
        return event.commandId() == closeCommandId && m_window.isRunning();
    }

  private:
    const IQuantize& m_window;
};

const char* IQuantize::defaultTitle() {
    return kQuantizeTitle;
}

IFrameWindow::Style IQuantize::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

IRectangle IQuantize::defaultFramingSpec() {
    const ISize size(kQuantizeWidth, kQuantizeHeight);
    return dialogFrame(kQuantizeLeft, kQuantizeBelowTop, size, size, 0);
}

// The division is read once here, so the grid is worked out from the value the sequence had when
// the window was made. The second track argument is not used.
IQuantize::IQuantize(unsigned long id, IWindow* parent, IWindow* owner, IMidiTrack* track,
                     IMidiTrack*, int screenWidth, const IRectangle& rectangle,
                     const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rectangle, style, title),
      m_track(track),
      m_division(sequenceHeader.division),
      m_screenWidth(screenWidth) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kQuantizeCanvasId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    m_percentageText = std::make_unique<IStaticText>(id + 1, m_canvas.get(), m_canvas.get());
    m_percentageText->setText("Percentage");
    m_percentage = numericSpin(id + 2, m_canvas.get(), 0, 100, 100, 3);
    m_startTimes = checkBox(id + 3, m_canvas.get(), "Start Times", true);
    m_duration = checkBox(id + 4, m_canvas.get(), "Duration", false);
    m_resolutionText = std::make_unique<IStaticText>(id + 5, m_canvas.get(), m_canvas.get());
    m_resolutionText->setText("Resolution");
    for (IStaticText* label : {m_percentageText.get(), m_resolutionText.get()})
        label->setBackgroundColor(kLabelBackground);
    m_resolution = std::make_unique<ITextSpinButton>(id + 6, m_canvas.get(), m_canvas.get());
    for (const char* item : kResolutionTexts) m_resolution->addAsLast(item);
    // spinTo() takes a position in kResolutionTexts, and startQuantize() passes the chosen
    // position on to quantizeGrid(), so the order of the texts must match what that function
    // expects.
    m_resolution->setLimit(15).spinTo(kDefaultResolution);
    m_resolution->setMinimumSize(ISize(130, 24));
    m_buttons = std::make_unique<ISetCanvas>(id + 7, m_canvas.get(), m_canvas.get());
    m_ok = boldButton(id + 8, m_buttons.get(), kOkText);
    m_cancel = boldButton(id + 9, m_buttons.get(), kCancelText);
    m_filter = checkBox(id + 11, m_canvas.get(), "~Use Filter", false);
    m_canvas->addToCell(m_percentageText.get(), 2, 2);
    m_canvas->addToCell(m_percentage.get(), 3, 2);
    m_canvas->addToCell(m_startTimes.get(), 2, 3);
    m_canvas->addToCell(m_duration.get(), 3, 3);
    m_canvas->addToCell(m_resolutionText.get(), 2, 4);
    m_canvas->addToCell(m_resolution.get(), 3, 4);
    m_canvas->addToCell(m_filter.get(), 2, 5);
    m_canvas->addToCell(m_buttons.get(), 2, 6, 2);
    setClient(m_canvas.get());
    m_progress =
        std::make_unique<IProgressIndicator>(id + 10, this, this, IRectangle(), kProgressTicks);
    m_progress->attachToFrame(*this, 20);
    // The worker waits from the start; it only posts, and only to this window.
    m_job = std::make_unique<QuantizeJob>(
        [this](int tick) { m_progress->moveArmToTick(static_cast<unsigned long>(tick)); },
        [this] { postToGui([this] { quantizeDone(); }); });
    setAutoDeleteObject(true);
}

IQuantize::~IQuantize() {
    // The job ends first because its callbacks use the progress bar and this window, which must
    // both still exist while the worker can run.
    m_job.reset();
    if (m_closeGuard) m_closeGuard->stopHandlingEventsFor(this);
}

bool IQuantize::isRunning() const {
    // m_job is null once the destructor has reset it, while the close guard is still attached and
    // may ask.
    return m_job && m_job->running();
}

IQuantize& IQuantize::initializePart() {
    m_wiring = std::make_unique<ButtonWiring>();
    m_wiring->connect(*m_ok, [this] { startQuantize(); });
    m_wiring->connect(*m_cancel, [this] { dismiss(0); });
    m_closeGuard = std::make_unique<CloseGuard>(*this);
    m_closeGuard->handleEventsFor(this);
    return *this;
}

void IQuantize::startQuantize() {
    // With neither box ticked there is nothing to move, so the window stays open for another
    // choice.
    if (!m_startTimes->isSelected() && !m_duration->isSelected()) {
        showNotice(this, kNothingToQuantizeText);
        return;
    }
    // Runs before the criteria are copied below, so the settings pick up what the filter holds
    // afterwards.
    if (m_filter->isSelected()) runDataFilter(*this, m_screenWidth);
    if (!m_track) return;
    std::string error;
    // Fails with a text in error when the events cannot be taken; nothing has been disabled yet at
    // that point, so the user can simply go on.
    auto events = absoluteEvents(*m_track, error);
    if (!events) {
        showNotice(this, error.c_str());
        return;
    }
    QuantizeSettingsStruct settings;
    settings.startTimes = m_startTimes->isSelected();
    settings.duration = m_duration->isSelected();
    settings.useFilter = m_filter->isSelected();
    settings.percentage = static_cast<int>(m_percentage->value());
    settings.grid = quantizeGrid(static_cast<int>(m_resolution->valueIndex()), m_division);
    // The criteria are copied from the globals into the settings, so the worker does not have to
    // read the globals itself.
    settings.primary = primaryFilterCriteria;
    settings.secondary = secondaryFilterCriteria;
    // Prevents a second start, or a Cancel that would dismiss the window, during the run. Ok is
    // not enabled again, since quantizeDone() always ends the window.
    m_ok->disable();
    m_cancel->disable();
    IPointer::setSystemPointer(ISystemPointer::wait);
    m_job->start(std::move(*events), std::move(settings));
}

void IQuantize::quantizeDone() {
    QuantizeOutcomeStruct outcome = m_job->takeOutcome();
    bool installed = false;
    // Read before the outcome is handed to installQuantized(), so the window's result rests on
    // what the worker reported.
    const bool changed = outcome.changed;
    if (m_track && installQuantized(*m_track, outcome)) {
        // The playback list is derived from the events, so it is rebuilt once the new times are
        // in, and only then.
        m_track->buildPlaybackList();
        installed = true;
    }
    IPointer::setSystemPointer(ISystemPointer::arrow);
    m_progress->moveArmToTick(kProgressTicks - 1);
    m_cancel->enable();
    // Covers a missing track, a failed job and a refused install; the general text stands in when
    // the job left no error of its own.
    if (!installed) {
        showNotice(this, outcome.error.empty() ? "The track could not be quantized"
                                               : outcome.error.c_str());
        dismiss(0);
        return;
    }
    showNotice(this, kQuantizeDoneText);
    // A run that moved nothing is still a success for the user, but ends with 0 so the caller can
    // tell that the track is as it was.
    dismiss(changed ? 1 : 0);
}
