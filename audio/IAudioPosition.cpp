/*
 * Lets the user pick a bar, beat and tick in three spin fields and hands them back through integer
 * references bound at construction. The constructor builds and lays out the controls but leaves
 * the buttons dead; initializePart connects them, so it must run before showModally. From then on
 * a click leads to accept or straight to dismiss, whose number is what the caller of showModally
 * tests before using the integers.
 */
#include "audio/IAudioPosition.hpp"

#include "audio/AudioDialogTexts.hpp"
#include "audio/AudioPositionMaths.hpp"
#include "audio/AudioTrackConstants.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"

IFrameWindow::Style IAudioPosition::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

IRectangle IAudioPosition::defaultFramingSpec() {
    const ISize screen = IApplication::current().screenSize();
    return IRectangle(IPoint(kAudioPositionLeft, screen.height() - kAudioPositionBelowTop),
                      kAudioPositionSize);
}

// The three references are kept until the dialog ends, so the caller's integers must outlive it.
// Their values on entry are not read: the fields open at fixed values.
IAudioPosition::IAudioPosition(unsigned long id, IWindow* parent, IWindow* owner, int division,
                               int numerator, int, int& bar, int& beat, int& tick,
                               const IRectangle& rect, const IFrameWindow::Style& style,
                               const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), m_bar(bar), m_beat(beat), m_tick(tick) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kAudioClientId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    const AudioPositionRangesStruct ranges = audioPositionRanges(division, numerator);
    // Bars and beats count from 1 and ticks from 0, so the opening values 1, 1, 0 name the very
    // start. The last number of a row is the length limit of its field: 3, 2 and 4 characters.
    const struct {
        const char* text;
        unsigned long label, field;
        long lowest, highest, initial;
        unsigned long digits;
    } rows[3] = {
        {kAudioPositionBarText, kAudioPositionBarLabel, kAudioPositionBarSpin, 1, ranges.barMax, 1,
         3},
        {kAudioPositionBeatsText, kAudioPositionBeatLabel, kAudioPositionBeatSpin, 1,
         ranges.beatMax, 1, 2},
        {kAudioPositionTicksText, kAudioPositionTickLabel, kAudioPositionTickSpin, 0,
         ranges.tickMax, 0, 4},
    };
    for (int i = 0; i < 3; ++i) {
        m_labels[i] =
            std::make_unique<IStaticText>(id + rows[i].label, m_canvas.get(), m_canvas.get());
        m_labels[i]->setText(rows[i].text);
        m_labels[i]->setMinimumSize(kAudioDialogLabelSize);
        m_fields[i] = std::make_unique<INumericSpinButton>(id + rows[i].field, m_canvas.get(),
                                                           m_canvas.get());
        // The range goes in before spinTo, so that the initial value meets these limits and not
        // the control's own defaults.
        m_fields[i]->setRange(rows[i].lowest, rows[i].highest).setLimit(rows[i].digits);
        m_fields[i]->spinTo(rows[i].initial);
        m_fields[i]->setMinimumSize(kAudioDialogSpinSize);
        // Rows 2, 4 and 6 for i = 0, 1 and 2; the odd rows between stay empty as gaps.
        m_canvas->addToCell(m_labels[i].get(), 2, 2 + 2 * i);
        m_canvas->addToCell(m_fields[i].get(), 4, 2 + 2 * i);
    }
    m_buttons = std::make_unique<IMultiCellCanvas>(id + kAudioPositionButtons, m_canvas.get(),
                                                   m_canvas.get());
    m_buttons->setMinimumSize(kAudioDialogButtonCanvasSize);
    m_ok = std::make_unique<IPushButton>(id + kAudioPositionOk, m_buttons.get(), m_buttons.get());
    m_ok->setText(kAudioPositionOkText);
    m_cancel =
        std::make_unique<IPushButton>(id + kAudioPositionCancel, m_buttons.get(), m_buttons.get());
    m_cancel->setText(kAudioCancelText);
    for (IPushButton* button : {m_ok.get(), m_cancel.get()}) {
        button->setFont(IFont("WarpSans Bold", 9));
        button->setMinimumSize(kAudioDialogButtonSize);
    }
    m_buttons->addToCell(m_ok.get(), 1, 1);
    m_buttons->addToCell(m_cancel.get(), 3, 1);
    m_canvas->addToCell(m_buttons.get(), 1, 8, 5);
    setClient(m_canvas.get());
    m_fields[0]->setFocus();
    // A dialog made on the stack must switch this off before it is shown, as
    // IVisualAudioTrack::positionCommand does, or the frame would delete an object that did not
    // come from new.
    setAutoDeleteObject(true);
}

// The connections are null when initializePart never ran. They are stopped here while the buttons
// still exist.
IAudioPosition::~IAudioPosition() {
    if (m_okConnection) m_okConnection->stopHandlingNotificationsFor(*m_ok);
    if (m_cancelConnection) m_cancelConnection->stopHandlingNotificationsFor(*m_cancel);
}

IAudioPosition& IAudioPosition::initializePart() {
    m_okConnection = std::make_unique<IConnection>(IButton::buttonClickId, [this] { accept(); });
    m_okConnection->handleNotificationsFor(*m_ok);
    m_cancelConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, [this] { dismiss(0); });
    m_cancelConnection->handleNotificationsFor(*m_cancel);
    return *this;
}

void IAudioPosition::accept() {
    // The values are stored before dismiss, so they are in place when the caller sees the 1.
    m_bar = static_cast<int>(barField().value());
    m_beat = static_cast<int>(beatField().value());
    m_tick = static_cast<int>(tickField().value());
    dismiss(1);
}
