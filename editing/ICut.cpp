/*
 * Builds the dialog that cuts or deletes bars and runs the operation on OK. Both uses share one
 * path: cutProcedure() gathers the fields, the gap option and the mode flag into a settings
 * struct, performCut changes the track, and the returned count is reported in the wording of the
 * mode. setDeleteMode() only alters the title, two boxes and the flag, so it must be called before
 * OK is pressed.
 */
#include "editing/ICut.hpp"

#include <algorithm>

#include "editing/BarDialogFlyOver.hpp"
#include "editing/BarDialogParts.hpp"
#include "editing/BarEditTexts.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/IGroupBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPointer.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IRadioButton.hpp"
#include "platform/ui/IStaticText.hpp"
#include "sequence/IMidiTrack.hpp"

const char* ICut::defaultTitle() {
    return kCutTitle;
}

IFrameWindow::Style ICut::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

// Hands over a normal and a wide size of equal height together with the screen width, from which
// dialogFrame works out the frame.
IRectangle ICut::defaultFramingSpec(int screenWidth) {
    return dialogFrame(kCutLeft, kCutBelowTop, ISize(kCutWidth, kCutHeight),
                       ISize(kCutWideWidth, kCutHeight), screenWidth);
}

// A rectangle of zero width, which the default argument gives, is replaced by the frame for this
// screen width. That frame cannot be a default argument itself, as it depends on another
// parameter.
ICut::ICut(unsigned long id, IWindow* parent, IWindow* owner, int numberOfBars, IMidiTrack* track,
           ILinkedSequence<CEvent>* scrapBuffer, int screenWidth, const IRectangle& rectangle,
           const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner,
                   rectangle.size().width() > 0 ? rectangle : defaultFramingSpec(screenWidth),
                   style, title),
      m_track(track),
      m_scrap(scrapBuffer),
      m_screenWidth(screenWidth) {
    // Raised to 1 for a track without bars, which keeps the limits of both spin buttons in order.
    const long bars = std::max(numberOfBars, 1);
    m_canvas = std::make_unique<IMultiCellCanvas>(kClientCanvasId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    m_events = checkBox(id + 1, m_canvas.get(), "Events", true);
    m_tempo = checkBox(id + 2, m_canvas.get(), "Tempo Changes", false);
    m_options = std::make_unique<IGroupBox>(id + 3, m_canvas.get(), m_canvas.get());
    m_options->setText("Options");
    m_options->setDeckOrientation(ISetCanvas::horizontal).setDeckCount(3);
    m_keepGap = radioButton(id + 4, m_options.get(), "~Keep Gap", true, false);
    m_closeGap = radioButton(id + 5, m_options.get(), "~Close Gap", false, true);
    m_useFilter = radioButton(id + 6, m_options.get(), "~Use Data Filter", false, false);
    m_range = std::make_unique<IGroupBox>(id + 7, m_canvas.get(), m_canvas.get());
    m_range->setText("Range");
    m_range->setDeckOrientation(ISetCanvas::vertical).setDeckCount(2);
    m_fromText = std::make_unique<IStaticText>(id + 8, m_range.get(), m_range.get());
    m_fromText->setText("From:");
    // The ids here do not follow the order of creation: this field has id + 10, while the Thru
    // label made after it has id + 9. Keep the numbers when controls are moved.
    m_from = numericSpin(id + 10, m_range.get(), 1, bars, 1, kBarDigits);
    m_thruText = std::make_unique<IStaticText>(id + 9, m_range.get(), m_range.get());
    m_thruText->setText("Thru:");
    m_thru = numericSpin(id + 11, m_range.get(), 1, bars, bars, kBarDigits);
    m_buttons = std::make_unique<ISetCanvas>(id + 12, m_canvas.get(), m_canvas.get());
    m_ok = boldButton(id + 13, m_buttons.get(), kOkText);
    m_cancel = boldButton(id + 14, m_buttons.get(), kCancelText);
    m_canvas->addToCell(m_events.get(), 2, 2);
    m_canvas->addToCell(m_tempo.get(), 2, 3);
    m_canvas->addToCell(m_options.get(), 2, 4);
    m_canvas->addToCell(m_range.get(), 2, 5);
    m_canvas->addToCell(m_buttons.get(), 2, 6);
    setClient(m_canvas.get());
    m_flyOver =
        std::make_unique<DialogFlyOver>(*this, nullptr, kCutFlyOver, std::size(kCutFlyOver));
    setAutoDeleteObject(true);
}

ICut::~ICut() = default;

// Connects the buttons through a fresh wiring object; calling it again replaces the former one.
// Both handlers capture this, so the wiring must not outlive the dialog.
ICut& ICut::initializePart() {
    m_wiring = std::make_unique<ButtonWiring>();
    m_wiring->connect(*m_ok, [this] { cutProcedure(); });
    m_wiring->connect(*m_cancel, [this] { dismiss(0); });
    return *this;
}

// The two boxes are hidden and disabled but keep their state, and cutProcedure() still reads them.
// Unless changed beforehand they hold the constructor's values, events on and tempo off.
void ICut::setDeleteMode() {
    m_deleteMode = true;
    setTitle(kDeleteTitle);
    for (ICheckBox* box : {m_tempo.get(), m_events.get()}) {
        box->hide();
        box->disable();
    }
}

void ICut::cutProcedure() {
    // Asked before the track is touched, so the filter is set up by the time the bars are removed.
    if (m_useFilter->isSelected()) runDataFilter(*this, m_screenWidth);
    // Stays 0 when the track or the scrap buffer is null; the report and the dismissal with 1
    // follow all the same. The scrap buffer is therefore needed in delete mode too.
    int removed = 0;
    if (m_track && m_scrap) {
        IPointer::setSystemPointer(ISystemPointer::wait);
        CutSettingsStruct s;
        // Clamped at 0 because a negative long would become a huge bar number as unsigned.
        s.from = static_cast<unsigned>(std::max(m_from->value(), 0L));
        s.thru = static_cast<unsigned>(std::max(m_thru->value(), 0L));
        s.events = m_events->isSelected();
        s.tempo = m_tempo->isSelected();
        // The filter is tested first, then Close Gap; Keep Gap is what remains, also if no radio
        // button is selected.
        s.option = m_useFilter->isSelected()  ? CutOption::useFilter
                   : m_closeGap->isSelected() ? CutOption::closeGap
                                              : CutOption::keepGap;
        s.deleteMode = m_deleteMode;
        removed = performCut(*m_track, *m_scrap, s);
        IPointer::setSystemPointer(ISystemPointer::arrow);
    }
    showNotice(this, cutReport(m_deleteMode, removed).c_str());
    dismiss(1);
}
