/*
 * Edits the bar, numerator and denominator of one meter record. The constructor builds the fields
 * and buttons and fills the fields from the record, keeping a preset for each one. initializePart
 * must follow to connect the buttons. Ok runs acceptMeter, which combines each preset with the
 * field's present value and writes the result to the record; Cancel leaves the record alone. A
 * null record is accepted: the dialog then shows default values and writes nothing.
 */
#include "editing/IMeterChange.hpp"

#include <string>

#include "editing/MapWindowLimits.hpp"
#include "editing/MapWindowTexts.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/ITextSpinButton.hpp"

const IString IMeterChange::readyId = "IMeterChange::ready";

const char* IMeterChange::defaultTitle() {
    return kMeterChangeTitle;
}

IFrameWindow::Style IMeterChange::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

IRectangle IMeterChange::defaultFramingSpec() {
    return framePlacedBelowTop(kMeterChangeLeft, kMeterChangeBelowTop, kMeterChangeSize);
}

IMeterChange::IMeterChange(unsigned long id, IWindow* parent, IWindow* owner, MeterStruct* record,
                           const IRectangle& rect, const IFrameWindow::Style& style,
                           const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), m_record(record) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kClientCanvasId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    // The order matters: both build steps need the canvas as parent, and preset moves the spin
    // fields that buildFields creates.
    buildFields(id);
    buildButtons(id);
    preset();
    setClient(m_canvas.get());
    setFocus();
    setAutoDeleteObject(true);
}

void IMeterChange::buildFields(unsigned long id) {
    IMultiCellCanvas* canvas = m_canvas.get();
    m_barText = std::make_unique<IStaticText>(id + kMeterBarTextOffset, canvas, canvas);
    m_barText->setText(kMeterChangeBarText);
    m_bar = std::make_unique<INumericSpinButton>(id + kMeterBarSpinOffset, canvas, canvas);
    m_bar->setRange(kLowestBar, kHighestBar).setLimit(kBarDigits);
    m_bar->setMinimumSize(kMeterBarSpinSize);
    m_numeratorText = std::make_unique<IStaticText>(id + kMeterNumeratorTextOffset, canvas, canvas);
    m_numeratorText->setText(kNumeratorText);
    m_numerator =
        std::make_unique<INumericSpinButton>(id + kMeterNumeratorSpinOffset, canvas, canvas);
    m_numerator->setRange(kLowestNumerator, kHighestNumerator).setLimit(kNumeratorDigits);
    m_denominatorText =
        std::make_unique<IStaticText>(id + kMeterDenominatorTextOffset, canvas, canvas);
    m_denominatorText->setText(kDenominatorText);
    m_denominator =
        std::make_unique<ITextSpinButton>(id + kMeterDenominatorSpinOffset, canvas, canvas);
    // The items are added in the order of kDialogDenominators, because acceptMeter passes on the
    // position of the chosen item and not its text. A change to the order here would make that
    // position stand for another denominator.
    for (int denominator : kDialogDenominators)
        m_denominator->addAsLast(IString(std::to_string(denominator).c_str()));
    m_denominator->setLimit(kDenominatorCharacters);
    // The arguments are column, row and then the number of columns to span. The numerator label
    // takes columns 3 and 4 and the denominator label columns 8 to 11, side by side in row 6, each
    // followed by its field.
    m_canvas->addToCell(m_barText.get(), 6, 2);
    m_canvas->addToCell(m_bar.get(), 5, 4, 4);
    m_canvas->addToCell(m_numeratorText.get(), 3, 6, 2);
    m_canvas->addToCell(m_numerator.get(), 5, 6, 3);
    m_canvas->addToCell(m_denominatorText.get(), 8, 6, 4);
    m_canvas->addToCell(m_denominator.get(), 13, 6, 2);
}

void IMeterChange::buildButtons(unsigned long id) {
    // The buttons have a canvas of their own, so their widths do not stretch the columns of the
    // fields. It is placed as one item over columns 3 to 13 and rows 9 and 10.
    m_buttons = std::make_unique<IMultiCellCanvas>(id + kMeterButtonCanvasOffset, m_canvas.get(),
                                                   m_canvas.get());
    m_buttons->setMinimumSize(kMeterButtonCanvasSize);
    m_ok = std::make_unique<IPushButton>(id + kMeterOkOffset, m_buttons.get(), m_buttons.get());
    m_ok->setText(kOkText);
    m_cancel =
        std::make_unique<IPushButton>(id + kMeterCancelOffset, m_buttons.get(), m_buttons.get());
    m_cancel->setText(kCancelText);
    for (IPushButton* button : {m_ok.get(), m_cancel.get()}) {
        button->setFont(IFont("WarpSans Bold", 9));
        button->setMinimumSize(kMeterButtonSize);
    }
    m_buttons->addToCell(m_ok.get(), 3, 2);
    m_buttons->addToCell(m_cancel.get(), 5, 2);
    m_canvas->addToCell(m_buttons.get(), 3, 9, 11, 2);
}

// Puts the numerator and denominator defaults in place first, so that these fields show something
// useful when there is no record. With a record, the presets are worked out from its values and
// the fields are moved again.
void IMeterChange::preset() {
    m_numerator->spinTo(kDefaultRowNumerator);
    m_denominator->spinTo(m_denominatorPreset.shown);
    if (!m_record) return;
    // The presets are kept as members because acceptMeter needs them again beside the final field
    // values. The field shows the preset's shown value, which need not be the number stored in the
    // record.
    m_barPreset = numericPreset(m_record->bar, kLowestBar, kHighestBar);
    m_numeratorPreset = numericPreset(m_record->numerator, kLowestNumerator, kHighestNumerator);
    m_denominatorPreset = denominatorPreset(m_record->denominator);
    m_bar->spinTo(m_barPreset.shown);
    m_numerator->spinTo(m_numeratorPreset.shown);
    m_denominator->spinTo(m_denominatorPreset.shown);
}

IMeterChange::~IMeterChange() {
    // The connections are null if initializePart never ran. The body of the destructor runs before
    // the members are destroyed, so both buttons still exist when they are detached.
    if (m_okConnection) m_okConnection->stopHandlingNotificationsFor(*m_ok);
    if (m_cancelConnection) m_cancelConnection->stopHandlingNotificationsFor(*m_cancel);
}

// Both handlers capture this dialog, so they must not be called after it is gone; the destructor
// detaches them. The result is true in every case, and initializePart does not look at it.
bool IMeterChange::makeConnections() {
    m_okConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, [this] { acceptMeter(); });
    m_okConnection->handleNotificationsFor(*m_ok);
    m_cancelConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, [this] { dismiss(0); });
    m_cancelConnection->handleNotificationsFor(*m_cancel);
    return true;
}

IMeterChange& IMeterChange::initializePart() {
    makeConnections();
    // Observers hear of the dialog only once its buttons work.
    notifyObservers(readyId);
    return *this;
}

// Each value passes through its preset and the same limits that preset used, so the two methods
// must be changed together. The denominator goes by its position in the list, the other two by
// their numbers.
void IMeterChange::acceptMeter() {
    if (m_record) {
        m_record->numerator = static_cast<std::int32_t>(acceptedNumber(
            m_numeratorPreset, m_numerator->value(), kLowestNumerator, kHighestNumerator));
        m_record->denominator = static_cast<std::int32_t>(
            acceptedDenominator(m_denominatorPreset, m_denominator->valueIndex()));
        m_record->bar = static_cast<std::int32_t>(
            acceptedNumber(m_barPreset, m_bar->value(), kLowestBar, kHighestBar));
    }
    // Ends with 1 even without a record, so that result alone does not prove that anything was
    // stored.
    dismiss(1);
}
