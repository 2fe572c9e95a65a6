/*
 * Asks for a bar and a beat and hands them back through two references the opener supplies. The
 * constructor builds and lays out the controls, but the buttons do nothing until initializePart
 * has connected them. Ok then runs accept, which copies both fields into the references before it
 * ends the dialog. Those variables must therefore outlive the window.
 */
#include "editing/IGoTo.hpp"

#include <algorithm>

#include "editing/BarDialogParts.hpp"
#include "editing/BarEditTexts.hpp"
#include "editing/DialogFrames.hpp"
#include "editing/StepRecordTexts.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"

const IString IGoTo::readyId = "IGoTo::ready";

const char* IGoTo::defaultTitle() {
    return kGoToTitle;
}

IFrameWindow::Style IGoTo::defaultStyle() {
    return trackDialogStyle();
}

IRectangle IGoTo::defaultFramingSpec() {
    return rectangleBelowTop(kGoToLeft, kGoToBelowTop, kGoToSize);
}

IGoTo::IGoTo(unsigned long id, IWindow* parent, IWindow* owner, std::int32_t& bar,
             std::int32_t& beat, const IRectangle& rect, const IFrameWindow::Style& style,
             const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), m_barValue(bar), m_beatValue(beat) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kClientCanvasId, this, this);
    m_canvas->setFont(dialogFont());
    IMultiCellCanvas* canvas = m_canvas.get();
    // The incoming bar value serves as the upper limit for the beat, with a floor of 1 to keep the
    // range valid: 4 allows beats 1 to 4, and 0 allows only beat 1. It has to be read here,
    // because accept later overwrites it with the chosen bar.
    const long highestBeat = std::max<long>(1, bar);
    m_barText = std::make_unique<IStaticText>(id + kGoToBarTextOffset, canvas, canvas);
    m_barText->setText(kGoToBarText);
    m_bar = numericSpin(id + kGoToBarOffset, canvas, 1, kGoToHighestBar, 1, kGoToBarDigits);
    m_beatText = std::make_unique<IStaticText>(id + kGoToBeatTextOffset, canvas, canvas);
    m_beatText->setText(kGoToBeatText);
    m_beat = numericSpin(id + kGoToBeatOffset, canvas, 1, highestBeat, 1, kGoToBeatDigits);
    m_ok = boldButton(id + kGoToOkOffset, canvas, kOkText);
    m_cancel = boldButton(id + kGoToCancelOffset, canvas, kCancelText);
    m_canvas->addToCell(m_barText.get(), 2, 2);
    m_canvas->addToCell(m_bar.get(), 3, 2);
    m_canvas->addToCell(m_beatText.get(), 2, 3);
    m_canvas->addToCell(m_beat.get(), 3, 3);
    m_canvas->addToCell(m_ok.get(), 2, 5);
    m_canvas->addToCell(m_cancel.get(), 3, 5);
    setClient(m_canvas.get());
    m_bar->setFocus();
    setAutoDeleteObject(true);
}

IGoTo::~IGoTo() = default;

IGoTo& IGoTo::initializePart() {
    m_wiring = std::make_unique<ButtonWiring>();
    m_wiring->connect(*m_ok, [this] { accept(); });
    m_wiring->connect(*m_cancel, [this] { dismiss(0); });
    // Sent after both buttons are connected, so an observer may press one straight away.
    notifyObservers(readyId);
    return *this;
}

void IGoTo::accept() {
    // From here on the reference holds a bar number and no longer the highest beat.
    m_barValue = static_cast<std::int32_t>(m_bar->value());
    m_beatValue = static_cast<std::int32_t>(m_beat->value());
    dismiss(1);
}
