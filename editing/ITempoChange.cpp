/*
 * Edits the bar and tempo of one record in two spin fields. The constructor builds the controls
 * and copies the record's values into them, initializePart connects the buttons, and acceptTempo
 * writes the fields back. Until then the record is only read, so Cancel has nothing to undo. The
 * presets made while loading are kept and used again when the values are accepted.
 */
#include "editing/ITempoChange.hpp"

#include "editing/MapWindowLimits.hpp"
#include "editing/MapWindowTexts.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"

const IString ITempoChange::readyId = "ITempoChange::ready";

const char* ITempoChange::defaultTitle() {
    return kTempoChangeTitle;
}

IFrameWindow::Style ITempoChange::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu |
           IFrameWindow::windowList;
}

IRectangle ITempoChange::defaultFramingSpec() {
    return framePlacedBelowTop(kTempoChangeLeft, kTempoChangeBelowTop, kTempoChangeSize);
}

// The record may be null: the dialog then opens with the default tempo, and Ok writes nothing. If
// given, the record must stay alive until the dialog has ended, because acceptTempo writes through
// the same pointer.
ITempoChange::ITempoChange(unsigned long id, IWindow* parent, IWindow* owner, BarStruct* record,
                           const IRectangle& rect, const IFrameWindow::Style& style,
                           const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), m_record(record) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kClientCanvasId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    m_barText =
        std::make_unique<IStaticText>(id + kTempoBarTextOffset, m_canvas.get(), m_canvas.get());
    m_barText->setText(kTempoChangeBarText);
    m_barText->setMinimumSize(kTempoBarTextSize);
    m_bar = std::make_unique<INumericSpinButton>(id + kTempoBarSpinOffset, m_canvas.get(),
                                                 m_canvas.get());
    // The range bounds the value and the limit bounds the typed characters, so kBarDigits has to
    // be enough for kHighestBar.
    m_bar->setRange(kLowestBar, kHighestBar).setLimit(kBarDigits);
    m_bar->setMinimumSize(kTempoBarSpinSize);
    m_tempoText =
        std::make_unique<IStaticText>(id + kTempoTempoTextOffset, m_canvas.get(), m_canvas.get());
    m_tempoText->setText(kTempoChangeTempoText);
    m_tempoText->setMinimumSize(kTempoTempoTextSize);
    m_tempo = std::make_unique<INumericSpinButton>(id + kTempoTempoSpinOffset, m_canvas.get(),
                                                   m_canvas.get());
    m_tempo->setRange(kLowestTempo, kHighestTempo).setLimit(kTempoDigits);
    m_tempo->setMinimumSize(kTempoTempoSpinSize);
    // This is the value for a missing record; a record's own tempo replaces it just below.
    m_tempo->spinTo(kDefaultRowTempo);
    if (m_record) {
        // The fields show the preset's value and not the record's directly, since the record may
        // hold a number outside the range the field accepts.
        m_barPreset = numericPreset(m_record->bar, kLowestBar, kHighestBar);
        m_tempoPreset = numericPreset(m_record->tempo, kLowestTempo, kHighestTempo);
        m_bar->spinTo(m_barPreset.shown);
        m_tempo->spinTo(m_tempoPreset.shown);
    }
    // layOut places the texts and fields made above, so they must exist by now.
    layOut();
    setClient(m_canvas.get());
    m_bar->setFocus();
    // The window deletes itself when it closes, so a caller that owns the object has to turn this
    // off first.
    setAutoDeleteObject(true);
}

// The buttons get a canvas of their own, so their columns do not depend on those of the fields.
void ITempoChange::layOut() {
    m_buttons = std::make_unique<IMultiCellCanvas>(id() + kTempoButtonCanvasOffset, m_canvas.get(),
                                                   m_canvas.get());
    m_buttons->setMinimumSize(kTempoButtonCanvasSize);
    m_ok = std::make_unique<IPushButton>(id() + kTempoOkOffset, m_buttons.get(), m_buttons.get());
    m_ok->setText(kOkText);
    m_cancel =
        std::make_unique<IPushButton>(id() + kTempoCancelOffset, m_buttons.get(), m_buttons.get());
    m_cancel->setText(kCancelText);
    for (IPushButton* button : {m_ok.get(), m_cancel.get()}) {
        button->setFont(IFont("WarpSans Bold", 9));
        button->setMinimumSize(kTempoButtonSize);
    }
    m_buttons->addToCell(m_ok.get(), 2, 2);
    m_buttons->addToCell(m_cancel.get(), 4, 2);
    // The third number is the count of columns. The bar text covers columns 9 to 14 with its field
    // centred below in 10 to 13; the tempo text covers 5 to 10 and its field stands beside it in
    // 12 to 17.
    m_canvas->addToCell(m_barText.get(), 9, 4, 6);
    m_canvas->addToCell(m_bar.get(), 10, 6, 4);
    m_canvas->addToCell(m_tempoText.get(), 5, 8, 6);
    m_canvas->addToCell(m_tempo.get(), 12, 8, 6);
    m_canvas->addToCell(m_buttons.get(), 1, 10, 21);
}

// Both connections are null if initializePart was never called, hence the tests.
ITempoChange::~ITempoChange() {
    if (m_okConnection) m_okConnection->stopHandlingNotificationsFor(*m_ok);
    if (m_cancelConnection) m_cancelConnection->stopHandlingNotificationsFor(*m_cancel);
}

bool ITempoChange::makeConnections() {
    m_okConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, [this] { acceptTempo(); });
    m_okConnection->handleNotificationsFor(*m_ok);
    m_cancelConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, [this] { dismiss(0); });
    m_cancelConnection->handleNotificationsFor(*m_cancel);
    return true;
}

// Observers are told last, when Ok and Cancel already work.
ITempoChange& ITempoChange::initializePart() {
    makeConnections();
    notifyObservers(readyId);
    return *this;
}

// Each field goes through acceptedNumber with its preset from the constructor and the same limits
// that were used to make it; limits changed in one place must change in the other. The record is
// complete before dismiss hands control back to the caller.
void ITempoChange::acceptTempo() {
    if (m_record) {
        m_record->tempo = static_cast<std::int32_t>(
            acceptedNumber(m_tempoPreset, m_tempo->value(), kLowestTempo, kHighestTempo));
        m_record->bar = static_cast<std::int32_t>(
            acceptedNumber(m_barPreset, m_bar->value(), kLowestBar, kHighestBar));
    }
    dismiss(1);
}
