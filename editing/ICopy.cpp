/*
 * Builds the copy dialog's controls in the constructor and carries out the copy when OK is
 * pressed. The fields are turned into a settings struct, performCopy does the work on the track
 * and scrap buffer, and the count it returns is shown before the dialog closes. Button handlers
 * are attached apart from construction, in initializePart().
 */
#include "editing/ICopy.hpp"

#include <algorithm>

#include "editing/BarDialogFlyOver.hpp"
#include "editing/BarDialogParts.hpp"
#include "editing/BarEditTexts.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPointer.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/ISetCanvas.hpp"
#include "platform/ui/IStaticText.hpp"
#include "sequence/IMidiTrack.hpp"

const char* ICopy::defaultTitle() {
    return kCopyTitle;
}

IFrameWindow::Style ICopy::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

IRectangle ICopy::defaultFramingSpec() {
    const ISize size(kCopyWidth, kCopyHeight);
    return dialogFrame(kCopyLeft, kCopyBelowTop, size, size, 0);
}

ICopy::ICopy(unsigned long id, IWindow* parent, IWindow* owner, int numberOfBars, IMidiTrack* track,
             ILinkedSequence<CEvent>* scrapBuffer, int screenWidth, const IRectangle& rectangle,
             const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rectangle, style, title),
      m_track(track),
      m_scrap(scrapBuffer),
      m_screenWidth(screenWidth) {
    // At least one bar, so that the spin range 1 to bars stays valid for a track with 0 bars.
    const long bars = std::max(numberOfBars, 1);
    m_canvas = std::make_unique<IMultiCellCanvas>(kClientCanvasId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    m_events = checkBox(id + 1, m_canvas.get(), "~Events", true);
    m_tempo = checkBox(id + 2, m_canvas.get(), "~Tempo Changes", false);
    m_filter = checkBox(id + 3, m_canvas.get(), "~Use Data Filter", false);
    // The range row is a canvas of its own, so its two columns are laid out apart from the single
    // column of the outer canvas.
    m_rangeCanvas = std::make_unique<IMultiCellCanvas>(id + 4, m_canvas.get(), m_canvas.get());
    m_fromText = std::make_unique<IStaticText>(id + 5, m_rangeCanvas.get(), m_rangeCanvas.get());
    m_fromText->setText("From:");
    m_toText = std::make_unique<IStaticText>(id + 6, m_rangeCanvas.get(), m_rangeCanvas.get());
    m_toText->setText("To:");
    m_from = numericSpin(id + 7, m_rangeCanvas.get(), 1, bars, 1, kBarDigits);
    // Starts at the last bar while From starts at 1, so the untouched dialog covers the whole
    // track.
    m_to = numericSpin(id + 8, m_rangeCanvas.get(), 1, bars, bars, kBarDigits);
    m_rangeCanvas->addToCell(m_fromText.get(), 1, 1);
    m_rangeCanvas->addToCell(m_from.get(), 2, 1);
    m_rangeCanvas->addToCell(m_toText.get(), 1, 2);
    m_rangeCanvas->addToCell(m_to.get(), 2, 2);
    m_buttons = std::make_unique<ISetCanvas>(id + 9, m_canvas.get(), m_canvas.get());
    m_ok = boldButton(id + 10, m_buttons.get(), kOkText);
    m_cancel = boldButton(id + 11, m_buttons.get(), kCancelText);
    m_canvas->addToCell(m_events.get(), 2, 2);
    m_canvas->addToCell(m_tempo.get(), 2, 3);
    m_canvas->addToCell(m_filter.get(), 2, 4);
    m_canvas->addToCell(m_rangeCanvas.get(), 2, 5);
    m_canvas->addToCell(m_buttons.get(), 2, 6);
    setClient(m_canvas.get());
    m_flyOver =
        std::make_unique<DialogFlyOver>(*this, nullptr, kCopyFlyOver, std::size(kCopyFlyOver));
    setAutoDeleteObject(true);
}

ICopy::~ICopy() = default;

// Until this has run, the buttons are not connected to any action of this class. Cancel dismisses
// with 0, a finished copy with 1.
ICopy& ICopy::initializePart() {
    m_wiring = std::make_unique<ButtonWiring>();
    m_wiring->connect(*m_ok, [this] { copyProcedure(); });
    m_wiring->connect(*m_cancel, [this] { dismiss(0); });
    return *this;
}

// The filter dialog comes first, so its choices are made before any bar is copied. Without a track
// or a scrap buffer the copy is skipped, and the dialog still reports a count of 0 and dismisses
// with 1.
void ICopy::copyProcedure() {
    if (m_filter->isSelected()) runDataFilter(*this, m_screenWidth);
    int copied = 0;
    if (m_track && m_scrap) {
        IPointer::setSystemPointer(ISystemPointer::wait);
        CopySettingsStruct s;
        // Negative values are raised to 0 before the cast, since -1 would turn into 4294967295 as
        // a 32-bit unsigned. The order of the two bars is not checked here; performCopy gets them
        // as entered.
        s.from = static_cast<unsigned>(std::max(m_from->value(), 0L));
        s.to = static_cast<unsigned>(std::max(m_to->value(), 0L));
        s.events = m_events->isSelected();
        s.tempo = m_tempo->isSelected();
        s.useFilter = m_filter->isSelected();
        copied = performCopy(*m_track, *m_scrap, s);
        IPointer::setSystemPointer(ISystemPointer::arrow);
    }
    // The notice is shown with this dialog as its window, so it has to come before dismiss().
    showNotice(this, copyReport(copied).c_str());
    dismiss(1);
}
