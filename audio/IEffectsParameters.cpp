/*
 * Asks for two frequencies in whole hertz and returns them through two pointers to the caller's
 * doubles. The constructor lays out two spin fields in one row with the buttons below, and
 * initializePart connects the buttons, so it has to be called before the dialog is shown. The OK
 * handler writes the values and then dismisses with 1, while the Cancel handler just dismisses
 * with 0.
 */
#include "audio/IEffectsParameters.hpp"

#include "audio/WaveEditorConstants.hpp"
#include "audio/WaveGenerators.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"

IFrameWindow::Style IEffectsParameters::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

// The constant gives the frame's top edge, so the height is subtracted as well to reach the lower
// corner. With a top 100 below the screen's and a height of 150, a screen 600 high would give 600
// - 100 - 150 = 350.
IRectangle IEffectsParameters::defaultFramingSpec() {
    const ISize screen = IApplication::current().screenSize();
    return IRectangle(IPoint(kWaveParametersLeft, screen.height() - kWaveParametersTopBelowTop -
                                                      kWaveParametersSize.height()),
                      kWaveParametersSize);
}

// The pointers are stored without being read, so what the caller's doubles hold on entry does not
// show in the fields. They must stay valid until the dialog ends.
IEffectsParameters::IEffectsParameters(unsigned long id, IWindow* parent, IWindow* owner,
                                       double* startHz, double* endHz,
                                       const IFrameWindow::Style& style, const IRectangle& rect,
                                       const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), m_startHz(startHz), m_endHz(endHz) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kWaveEditorClientId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    IMultiCellCanvas* c = m_canvas.get();
    m_start = std::make_unique<INumericSpinButton>(id + kWaveStartHzSpin, c, c);
    m_end = std::make_unique<INumericSpinButton>(id + kWaveEndHzSpin, c, c);
    // Both fields get the same limits and nothing compares them, so a start above the end is
    // accepted.
    for (INumericSpinButton* field : {m_start.get(), m_end.get()})
        field
            ->setRange(static_cast<long>(generatorMinimumHz), static_cast<long>(generatorMaximumHz))
            .setLimit(kWaveHzCharacters);
    m_start->spinTo(static_cast<long>(generatorMinimumHz));
    m_end->spinTo(static_cast<long>(generatorMaximumHz));
    m_startLabel = std::make_unique<IStaticText>(id + kWaveStartHzLabel, c, c);
    m_endLabel = std::make_unique<IStaticText>(id + kWaveEndHzLabel, c, c);
    m_startLabel->setText(kWaveHzText);
    m_endLabel->setText(kWaveHzText);
    m_buttons = std::make_unique<IMultiCellCanvas>(id + kWaveParameterButtons, c, c);
    m_buttons->setFont(IFont("WarpSans Bold", 9));
    m_buttons->setMinimumSize(kWaveParameterButtonCanvasSize);
    m_ok = std::make_unique<IPushButton>(id + kWaveParametersOk, m_buttons.get(), m_buttons.get());
    m_ok->setText(kWaveOkText);
    m_cancel =
        std::make_unique<IPushButton>(id + kWaveParametersCancel, m_buttons.get(), m_buttons.get());
    m_cancel->setText(kWaveCancelText);
    for (IPushButton* button : {m_ok.get(), m_cancel.get()}) {
        button->setFont(IFont("WarpSans Bold", 9));
        button->setMinimumSize(kWaveParameterButtonSize);
    }
    m_buttons->addToCell(m_ok.get(), 2, 1);
    m_buttons->addToCell(m_cancel.get(), 4, 1);
    // Columns 2 and 3 hold the start and its unit, 5 and 6 the end and its unit; column 4 is the
    // gap. The button canvas spans six columns in row 4, below an empty row 3.
    c->addToCell(m_start.get(), 2, 2);
    c->addToCell(m_startLabel.get(), 3, 2);
    c->addToCell(m_end.get(), 5, 2);
    c->addToCell(m_endLabel.get(), 6, 2);
    c->addToCell(m_buttons.get(), 1, 4, 6);
    setClient(c);
    m_start->setFocus();
}

IEffectsParameters::~IEffectsParameters() {
    // The order must match the indexes used in initializePart: 0 for OK, 1 for Cancel. Entries are
    // null when that method never ran.
    IWindow* watched[2] = {m_ok.get(), m_cancel.get()};
    for (int i = 0; i < 2; ++i)
        if (m_connections[i]) m_connections[i]->stopHandlingNotificationsFor(*watched[i]);
}

IEffectsParameters& IEffectsParameters::initializePart() {
    m_connections[0] = std::make_unique<IConnection>(IButton::buttonClickId, [this] {
        // The pointers are tested separately, so a caller may pass null for a value it does not
        // want. The field holds a whole number: 440 arrives as 440.0.
        if (m_startHz) *m_startHz = static_cast<double>(m_start->value());
        if (m_endHz) *m_endHz = static_cast<double>(m_end->value());
        dismiss(1);
    });
    m_connections[1] =
        std::make_unique<IConnection>(IButton::buttonClickId, [this] { dismiss(0); });
    m_connections[0]->handleNotificationsFor(*m_ok);
    m_connections[1]->handleNotificationsFor(*m_cancel);
    return *this;
}
