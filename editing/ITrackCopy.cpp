/*
 * Asks for a target track number in a spin field and hands it back through a reference. The
 * constructor builds the controls, initializePart connects Ok and Cancel, and acceptTrack stores
 * the number before ending the window. The caller's int is written nowhere else.
 */
#include "editing/ITrackCopy.hpp"

#include "editing/DialogFrames.hpp"
#include "editing/TrackEditIds.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/ISetCanvas.hpp"
#include "platform/ui/IStaticText.hpp"

IRectangle ITrackCopy::defaultFramingSpec() {
    return rectangleBelowTop(232, 270, ISize(211, 155));
}

IFrameWindow::Style ITrackCopy::defaultStyle() {
    return trackDialogStyle();
}

// The result is kept as a reference, so the caller's int must live as long as the window.
ITrackCopy::ITrackCopy(unsigned long id, IWindow* parent, IWindow* owner, int highestTrack,
                       int& result, const IRectangle& rectangle, const IFrameWindow::Style& style,
                       const char* title)
    : IFrameWindow(id, parent, owner, rectangle, style, title), m_result(result) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kMultiCellCanvasId, this, this);
    m_canvas->setFont(dialogFont());
    m_label = std::make_unique<IStaticText>(id + 1, m_canvas.get(), m_canvas.get());
    m_label->setText("Copy To Track:");
    m_target = std::make_unique<INumericSpinButton>(id + 2, m_canvas.get(), m_canvas.get());
    // The range never turns upside down: a highestTrack of 12 gives 1 to 12, while 0 or a negative
    // number gives 1 to 1. The limit of 3 characters allows numbers up to 999.
    m_target->setLimit(3).setRange(1, highestTrack >= 1 ? highestTrack : 1);
    m_target->spinTo(1);
    m_target->setMinimumSize(ISize(56, 20));
    m_buttons = std::make_unique<ISetCanvas>(id + 5, m_canvas.get(), m_canvas.get());
    // Two vertical decks put the buttons side by side. Their widths, 62 and 63, fit into 142,
    // while stacked they would need 60 of the 40 in height.
    m_buttons->setDeckOrientation(ISetCanvas::vertical).setDeckCount(2);
    m_buttons->setMinimumSize(ISize(142, 40));
    m_ok =
        std::make_unique<IPushButton>(id + 6, m_buttons.get(), m_buttons.get(), IRectangle(), true);
    m_ok->setText("Ok");
    m_ok->setMinimumSize(ISize(62, 30));
    m_cancel = std::make_unique<IPushButton>(id + 7, m_buttons.get(), m_buttons.get());
    m_cancel->setText("Cancel");
    m_cancel->setMinimumSize(ISize(63, 30));
    for (IPushButton* button : {m_ok.get(), m_cancel.get()}) button->setFont(dialogButtonFont());
    m_canvas->addToCell(m_label.get(), 2, 2);
    m_canvas->addToCell(m_target.get(), 4, 2);
    m_canvas->addToCell(m_buttons.get(), 2, 4, 3);
    setClient(m_canvas.get());
}

ITrackCopy::~ITrackCopy() = default;

ITrackCopy& ITrackCopy::initializePart() {
    connectOkAndCancel(
        *this, *m_ok, *m_cancel, [this] { acceptTrack(); }, m_connections);
    return *this;
}

// The number is stored first because the caller reads it once the modal call returns.
void ITrackCopy::acceptTrack() {
    m_result = int(m_target->value());
    dismiss(1);
}
