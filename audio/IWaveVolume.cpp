/*
 * Builds a small modal dialog that asks for a percentage and hands it back through a pointer
 * supplied by the caller. The constructor creates, presets and lays out the controls, but the
 * buttons have no action until initializePart connects them, so that call must come before the
 * dialog is shown. Ok stores the field's value and ends the dialog with 1, while Cancel ends it
 * with 0 and leaves the caller's integer alone. That integer must outlive the dialog.
 */
#include "audio/IWaveVolume.hpp"

#include "audio/WaveEditorConstants.hpp"
#include "audio/WaveEffects.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"

IFrameWindow::Style IWaveVolume::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

// Vertical positions count up from the bottom of the screen, so the distance from the top and the
// height are both subtracted. For example, on a screen 600 high, a distance of 100 and a height of
// 150 would put the lower edge at 350.
IRectangle IWaveVolume::defaultFramingSpec() {
    const ISize screen = IApplication::current().screenSize();
    return IRectangle(IPoint(kWaveVolumeLeft,
                             screen.height() - kWaveVolumeTopBelowTop - kWaveVolumeSize.height()),
                      kWaveVolumeSize);
}

IWaveVolume::IWaveVolume(unsigned long id, IWindow* parent, IWindow* owner, int* percent,
                         const IRectangle& rect, const IFrameWindow::Style& style,
                         const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), m_percent(percent) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kWaveEditorClientId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    IMultiCellCanvas* c = m_canvas.get();
    m_field = std::make_unique<INumericSpinButton>(id + kWaveVolumeSpin, c, c);
    // The range comes before the initial value, so that the value is set within its final limits.
    m_field->setRange(volumeMinimumPercent, volumeMaximumPercent).setLimit(kWavePercentCharacters);
    m_field->spinTo(kWaveVolumeInitialPercent);
    m_label = std::make_unique<IStaticText>(id + kWaveVolumeLabel, c, c);
    m_label->setText(kWaveVolumePercentText);
    m_label->setFont(IFont("WarpSans Bold", 9));
    m_label->setMinimumSize(kWaveVolumeLabelSize);
    m_buttons = std::make_unique<IMultiCellCanvas>(id + kWaveVolumeButtons, c, c);
    m_buttons->setFont(IFont("WarpSans Bold", 9));
    m_buttons->setMinimumSize(kWaveVolumeButtonCanvasSize);
    m_ok = std::make_unique<IPushButton>(id + kWaveVolumeOk, m_buttons.get(), m_buttons.get());
    m_ok->setText(kWaveOkText);
    m_cancel =
        std::make_unique<IPushButton>(id + kWaveVolumeCancel, m_buttons.get(), m_buttons.get());
    m_cancel->setText(kWaveCancelText);
    for (IPushButton* button : {m_ok.get(), m_cancel.get()}) {
        button->setFont(IFont("WarpSans Bold", 9));
        button->setMinimumSize(kWaveVolumeButtonSize);
    }
    // Cells are given as column, then row: the buttons share row 2, with column 3 as the gap
    // between them.
    m_buttons->addToCell(m_ok.get(), 2, 2);
    m_buttons->addToCell(m_cancel.get(), 4, 2);
    c->addToCell(m_field.get(), 2, 2);
    c->addToCell(m_label.get(), 2, 3);
    c->addToCell(m_buttons.get(), 2, 4);
    setClient(c);
    m_field->setFocus();
}

// Detaches the handlers while the buttons still exist. The connections are null if initializePart
// never ran.
IWaveVolume::~IWaveVolume() {
    if (m_okConnection) m_okConnection->stopHandlingNotificationsFor(*m_ok);
    if (m_cancelConnection) m_cancelConnection->stopHandlingNotificationsFor(*m_cancel);
}

IWaveVolume& IWaveVolume::initializePart() {
    makeConnections();
    return *this;
}

void IWaveVolume::makeConnections() {
    m_okConnection = std::make_unique<IConnection>(IButton::buttonClickId, [this] {
        // Must be written before dismiss, because the caller reads the integer once showModally
        // returns. With a null pointer Ok still ends with 1.
        if (m_percent) *m_percent = static_cast<int>(m_field->value());
        dismiss(1);
    });
    m_okConnection->handleNotificationsFor(*m_ok);
    m_cancelConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, [this] { dismiss(0); });
    m_cancelConnection->handleNotificationsFor(*m_cancel);
}
