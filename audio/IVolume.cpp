/*
 * Builds a small dialog around one spin button and returns the chosen number through the integer
 * reference given to the constructor. The constructor only creates and lays out the controls;
 * initializePart connects the two buttons and has to be called before they do anything. The
 * integer is written at the moment of confirmation and not before, so it must outlive the dialog,
 * and a cancelled dialog leaves it as it was.
 */
#include "audio/IVolume.hpp"

#include "audio/AudioDialogTexts.hpp"
#include "audio/AudioTrackConstants.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"
#include "sequence/AudioCommands.hpp"

IFrameWindow::Style IVolume::defaultStyle() {
    return IFrameWindow::dialogBorder | IFrameWindow::titleBar | IFrameWindow::systemMenu;
}

IRectangle IVolume::defaultFramingSpec() {
    const ISize screen = IApplication::current().screenSize();
    // The vertical position is counted from the screen height, so the dialog keeps the same
    // distance from that edge at every resolution.
    return IRectangle(IPoint(kAudioVolumeLeft, screen.height() - kAudioVolumeBelowTop),
                      kAudioVolumeSize);
}

IVolume::IVolume(unsigned long id, IWindow* parent, IWindow* owner, int& volume,
                 const IRectangle& rect, const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title), m_volume(volume) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kAudioClientId, this, this);
    m_canvas->setFont(IFont("WarpSans", 9));
    m_label = std::make_unique<IStaticText>(id + kAudioVolumeLabel, m_canvas.get(), m_canvas.get());
    m_label->setText(kAudioVolumeText);
    m_label->setMinimumSize(kAudioDialogLabelSize);
    m_field =
        std::make_unique<INumericSpinButton>(id + kAudioVolumeSpin, m_canvas.get(), m_canvas.get());
    m_field->setRange(0, kAudioVolumeMax).setLimit(2);
    // Set after the range, so that the value is checked against the right limits. The caller's
    // current volume is not read.
    m_field->spinTo(kAudioVolumeInitial);
    m_field->setMinimumSize(kAudioDialogSpinSize);
    m_buttons = std::make_unique<IMultiCellCanvas>(id + kAudioVolumeButtons, m_canvas.get(),
                                                   m_canvas.get());
    m_buttons->setMinimumSize(kAudioDialogButtonCanvasSize);
    m_ok = std::make_unique<IPushButton>(id + kAudioVolumeOk, m_buttons.get(), m_buttons.get());
    m_ok->setText(kAudioVolumeOkText);
    m_cancel =
        std::make_unique<IPushButton>(id + kAudioVolumeCancel, m_buttons.get(), m_buttons.get());
    m_cancel->setText(kAudioCancelText);
    for (IPushButton* button : {m_ok.get(), m_cancel.get()}) {
        button->setFont(IFont("WarpSans Bold", 9));
        button->setMinimumSize(kAudioDialogButtonSize);
    }
    m_buttons->addToCell(m_ok.get(), 1, 1);
    m_buttons->addToCell(m_cancel.get(), 3, 1);
    m_canvas->addToCell(m_label.get(), 2, 2);
    m_canvas->addToCell(m_field.get(), 4, 2);
    // Spans five columns, so the buttons do not widen the label's column.
    m_canvas->addToCell(m_buttons.get(), 1, 4, 5);
    setClient(m_canvas.get());
    m_field->setFocus();
    // The frame deletes itself once its window is destroyed: create it with new, and do not use it
    // after it has closed.
    setAutoDeleteObject(true);
}

// Both connections are null if initializePart was never called. They are detached while the
// buttons still exist.
IVolume::~IVolume() {
    if (m_okConnection) m_okConnection->stopHandlingNotificationsFor(*m_ok);
    if (m_cancelConnection) m_cancelConnection->stopHandlingNotificationsFor(*m_cancel);
}

IVolume& IVolume::initializePart() {
    m_okConnection = std::make_unique<IConnection>(IButton::buttonClickId, [this] {
        // The field is read before dismiss, while the dialog and its controls are certainly still
        // there.
        m_volume = static_cast<int>(m_field->value());
        dismiss(1);
    });
    m_okConnection->handleNotificationsFor(*m_ok);
    m_cancelConnection =
        std::make_unique<IConnection>(IButton::buttonClickId, [this] { dismiss(0); });
    m_cancelConnection->handleNotificationsFor(*m_cancel);
    return *this;
}
