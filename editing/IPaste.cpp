/*
 * Collects the paste options from a small dialog and runs the paste with them. The constructor
 * lays out the controls on one canvas, and initializePart() must follow, since until then the
 * buttons do nothing. Ok leads to pasteProcedure(), which copies the control values into a
 * settings struct, lets performPaste() change the track, shows the count and closes the dialog.
 * Cancel closes it with 0 and leaves the track alone.
 */
#include "editing/IPaste.hpp"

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

const char* IPaste::defaultTitle() {
    return kPasteTitle;
}

IFrameWindow::Style IPaste::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

IRectangle IPaste::defaultFramingSpec() {
    // The same size is passed twice with a screen width of 0, so the frame does not depend on the
    // screen; the constructor ignores its screen width argument for the same reason.
    const ISize size(kPasteWidth, kPasteHeight);
    return dialogFrame(kPasteLeft, kPasteBelowTop, size, size, 0);
}

IPaste::IPaste(unsigned long id, IWindow* parent, IWindow* owner, IMidiTrack* track,
               ILinkedSequence<CEvent>* scrapBuffer, int, const IRectangle& rectangle,
               const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rectangle, style, title),
      m_track(track),
      m_scrap(scrapBuffer) {
    // Keeps the upper limit of the bar field at 1 or more, so its range is never upside down: a
    // track whose last bar is 0 gives 1 to 1, one with 12 bars gives 1 to 12, and no track gives 1
    // to 1.
    const long bars = track ? std::max(track->lastBar(), 1) : 1;
    m_canvas = std::make_unique<IMultiCellCanvas>(kClientCanvasId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    m_repetitionsText = std::make_unique<IStaticText>(id + 1, m_canvas.get(), m_canvas.get());
    m_repetitionsText->setText("Repititions:");
    m_repetitions = numericSpin(id + 2, m_canvas.get(), 1, 999, 1, 3);
    m_options = std::make_unique<IGroupBox>(id + 3, m_canvas.get(), m_canvas.get());
    m_options->setText("Options");
    m_options->setDeckOrientation(ISetCanvas::horizontal).setDeckCount(2);
    m_merge = radioButton(id + 4, m_options.get(), "~Merge with existing data", true, true);
    m_gap = radioButton(id + 5, m_options.get(), "Create ~gap on selected track", false, false);
    m_events = checkBox(id + 6, m_canvas.get(), "~Events", true);
    m_tempo = checkBox(id + 7, m_canvas.get(), "~Tempo Changes", false);
    m_fromText = std::make_unique<IStaticText>(id + 8, m_canvas.get(), m_canvas.get());
    m_fromText->setText("From:");
    m_bar = numericSpin(id + 9, m_canvas.get(), 1, bars, 1, kBarDigits);
    m_buttons = std::make_unique<ISetCanvas>(id + 10, m_canvas.get(), m_canvas.get());
    m_ok = boldButton(id + 11, m_buttons.get(), kOkText);
    m_cancel = boldButton(id + 12, m_buttons.get(), kCancelText);
    m_canvas->addToCell(m_repetitionsText.get(), 2, 2);
    m_canvas->addToCell(m_repetitions.get(), 3, 2);
    // The arguments are column, row and number of columns: the group box starts in column 2, row 3
    // and covers columns 2 and 3, the width of a label and its field.
    m_canvas->addToCell(m_options.get(), 2, 3, 2);
    m_canvas->addToCell(m_events.get(), 2, 4, 2);
    m_canvas->addToCell(m_tempo.get(), 2, 5, 2);
    m_canvas->addToCell(m_fromText.get(), 2, 6);
    m_canvas->addToCell(m_bar.get(), 3, 6);
    m_canvas->addToCell(m_buttons.get(), 2, 7, 2);
    setClient(m_canvas.get());
    m_flyOver =
        std::make_unique<DialogFlyOver>(*this, nullptr, kPasteFlyOver, std::size(kPasteFlyOver));
    // The object goes away with its window, so it must be created with new and not deleted again
    // by the caller.
    setAutoDeleteObject(true);
}

IPaste::~IPaste() = default;

IPaste& IPaste::initializePart() {
    m_wiring = std::make_unique<ButtonWiring>();
    m_wiring->connect(*m_ok, [this] { pasteProcedure(); });
    m_wiring->connect(*m_cancel, [this] { dismiss(0); });
    return *this;
}

void IPaste::pasteProcedure() {
    int inserted = 0;
    // Without a track or a buffer the paste is skipped, but the dialog still reports a count of 0
    // and ends with 1.
    if (m_track && m_scrap) {
        IPointer::setSystemPointer(ISystemPointer::wait);
        PasteSettingsStruct s;
        // Only the merge button is read; the gap button is its counterpart in the same group, so
        // merge off means a gap.
        s.merge = m_merge->isSelected();
        // The clamp comes before the cast because a negative number would turn into a huge
        // unsigned one: -1 becomes 0 here instead of 4294967295.
        s.repetitions = static_cast<unsigned>(std::max(m_repetitions->value(), 0L));
        s.bar = static_cast<int>(m_bar->value());
        s.events = m_events->isSelected();
        s.tempo = m_tempo->isSelected();
        inserted = performPaste(*m_track, *m_scrap, s);
        IPointer::setSystemPointer(ISystemPointer::arrow);
    }
    // Shown before dismiss(), while this window can still own the notice.
    showNotice(this, pasteReport(inserted).c_str());
    dismiss(1);
}
