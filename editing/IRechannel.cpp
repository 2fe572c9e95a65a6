/*
 * Asks for a new MIDI channel and writes it to an int that belongs to the caller. The constructor
 * builds the controls, and initializePart() connects them before it announces readyId, so
 * observers meet a dialog that already works. Ok runs acceptChannel(), the one place that writes
 * the result; the caller should read the int only when the dialog ended with 1.
 */
#include "editing/IRechannel.hpp"

#include <algorithm>

#include "editing/DialogFrames.hpp"
#include "editing/TrackEditIds.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/ISetCanvas.hpp"
#include "platform/ui/IStaticText.hpp"

const IString IRechannel::readyId = "IRechannel::ready";

IRectangle IRechannel::defaultFramingSpec() {
    return rectangleBelowTop(160, 208, ISize(306, 123));
}

IFrameWindow::Style IRechannel::defaultStyle() {
    return trackDialogStyle();
}

int IRechannel::acceptedChannel(long typed) {
    // Bounds the value again although the spin button has a range, so the result does not depend
    // on how the field treats typed text: 0 gives 1, 17 gives 16, and 10 stays 10.
    return int(std::clamp<long>(typed, 1, 16));
}

// result is kept as a reference, so the caller's int must live until the dialog has closed. No
// automatic deletion is set here, so the caller also looks after the dialog object.
IRechannel::IRechannel(unsigned long id, IWindow* parent, IWindow* owner, int currentChannel,
                       int& result, const IRectangle& rectangle, const IFrameWindow::Style& style,
                       const char* title)
    : IFrameWindow(id, parent, owner, rectangle, style, title), m_result(result) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kMultiCellCanvasId, this, this);
    m_canvas->setFont(dialogFont());
    m_label = std::make_unique<IStaticText>(id + 1, m_canvas.get(), m_canvas.get());
    m_label->setText(IString::format("Current channel is: %d Change to:", currentChannel));
    m_label->setMinimumSize(ISize(200, 23));
    m_channel = std::make_unique<INumericSpinButton>(id + 2, m_canvas.get(), m_canvas.get());
    m_channel->setLimit(2).setRange(1, 16);
    // The field starts at 1 whatever the current channel is; that one appears only in the label,
    // so Ok without any change selects channel 1.
    m_channel->spinTo(1);
    m_buttons = std::make_unique<ISetCanvas>(id + 3, m_canvas.get(), m_canvas.get());
    m_buttons->setDeckOrientation(ISetCanvas::vertical).setDeckCount(2);
    m_ok =
        std::make_unique<IPushButton>(id + 4, m_buttons.get(), m_buttons.get(), IRectangle(), true);
    m_ok->setText("~Ok");
    m_cancel = std::make_unique<IPushButton>(id + 5, m_buttons.get(), m_buttons.get());
    m_cancel->setText("~Cancel");
    for (IPushButton* button : {m_ok.get(), m_cancel.get()}) {
        button->setFont(dialogButtonFont());
        button->setMinimumSize(ISize(63, 30));
    }
    m_canvas->addToCell(m_label.get(), 3, 2, 4);
    m_canvas->addToCell(m_channel.get(), 8, 2);
    // Starts in column 2, row 4 and covers 8 columns and 3 rows, so the buttons span the label in
    // columns 3 to 6 and the field in column 8 above them.
    m_canvas->addToCell(m_buttons.get(), 2, 4, 8, 3);
    setClient(m_canvas.get());
}

IRechannel::~IRechannel() = default;

IRechannel& IRechannel::initializePart() {
    makeConnections();
    notifyObservers(readyId);
    return *this;
}

void IRechannel::makeConnections() {
    // m_connections receives the connections and keeps them for as long as the dialog lives.
    connectOkAndCancel(
        *this, *m_ok, *m_cancel, [this] { acceptChannel(); }, m_connections);
}

void IRechannel::acceptChannel() {
    // The result is stored before dismiss(), so it is in place when the caller's modal call
    // returns.
    m_result = acceptedChannel(m_channel->value());
    dismiss(1);
}
