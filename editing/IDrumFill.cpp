/*
 * Builds a form of three number fields with an Ok and Cancel pair, and hands the numbers back
 * through the caller's record. The constructor reads the record once, for the upper limit of the
 * track field; initializePart then connects the buttons, and Ok leads to accept, which writes the
 * record. The record is held as a plain pointer, so it must not be null and must live until the
 * dialog has ended.
 */
#include "editing/IDrumFill.hpp"

#include <algorithm>

#include "editing/DialogFrames.hpp"
#include "editing/DrumGridConstants.hpp"
#include "platform/base/IException.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/ISetCanvas.hpp"
#include "platform/ui/IStaticText.hpp"

namespace {

constexpr int kWideWidth = 287, kWideHeight = 145;
constexpr int kCompactWidth = 260, kCompactHeight = 150;
constexpr int kMaxBar = 999, kInitialToBar = 100;
const char* const kLabels[] = {"Track #:", "From Bar", "To Bar"};

}  // namespace

// A width of 801 gives 287 by 145; 800 and below give 260 by 150, narrower but a little taller.
IRectangle IDrumFill::defaultFramingSpec(int screenWidth) {
    return screenWidth > 800 ? rectangleBelowTop(200, 260, ISize(kWideWidth, kWideHeight))
                             : rectangleBelowTop(120, 220, ISize(kCompactWidth, kCompactHeight));
}

const char* IDrumFill::defaultTitle() {
    return kDrumFillTitle;
}

// The frame and its controls take the numbers id to id + 10, so the caller must keep the ten after
// id free.
IDrumFill::IDrumFill(unsigned long id, IWindow* parent, IWindow* owner,
                     DrumFillRecordStruct* record, int screenWidth)
    : IFrameWindow(id, parent, owner, defaultFramingSpec(screenWidth), trackDialogStyle(),
                   defaultTitle()),
      m_record(record) {
    m_canvas = std::make_unique<IMultiCellCanvas>(id + 1, this, this);
    m_canvas->setFont(dialogFont());
    // A track number of 12 on entry allows 1 to 12; zero or a negative number is raised to 1, so
    // that the range is not empty.
    const long highest[] = {std::max(1, record->trackNumber), kMaxBar, kMaxBar};
    const long initial[] = {1, 1, kInitialToBar};
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = std::make_unique<IStaticText>(id + 2 + i, m_canvas.get(), m_canvas.get());
        m_labels[i]->setText(kLabels[i]);
        m_spins[i] =
            std::make_unique<INumericSpinButton>(id + 5 + i, m_canvas.get(), m_canvas.get());
        m_spins[i]->setLimit(3).setRange(1, highest[i]);
        m_spins[i]->spinTo(initial[i]);
        m_canvas->addToCell(m_labels[i].get(), 2, 2 + i);
        m_canvas->addToCell(m_spins[i].get(), 4, 2 + i);
    }
    m_buttons = std::make_unique<ISetCanvas>(id + 8, m_canvas.get(), m_canvas.get());
    m_buttons->setDeckOrientation(ISetCanvas::vertical).setDeckCount(2);
    m_ok =
        std::make_unique<IPushButton>(id + 9, m_buttons.get(), m_buttons.get(), IRectangle(), true);
    m_ok->setText("~Ok");
    m_cancel = std::make_unique<IPushButton>(id + 10, m_buttons.get(), m_buttons.get());
    m_cancel->setText("~Cancel");
    for (IPushButton* button : {m_ok.get(), m_cancel.get()}) {
        button->setFont(dialogButtonFont());
        button->setMinimumSize(ISize(63, 30));
    }
    // Column 6, rows 2 to 4: beside the three rows of labels and fields.
    m_canvas->addToCell(m_buttons.get(), 6, 2, 1, 3);
    setClient(m_canvas.get());
}

IDrumFill::~IDrumFill() = default;

IDrumFill& IDrumFill::initializePart() {
    // m_connections is the last member of the class, so the connections are destroyed before the
    // buttons they listen to.
    connectOkAndCancel(
        *this, *m_ok, *m_cancel, [this] { accept(); }, m_connections);
    return *this;
}

void IDrumFill::accept() {
    try {
        m_record->trackNumber = static_cast<int>(m_spins[0]->value());
        m_record->fromBar = static_cast<int>(m_spins[1]->value());
        m_record->toBar = static_cast<int>(m_spins[2]->value());
    } catch (const IException&) {
        return;  // the dialog stays open
    }
    // Stands outside the try, so it is reached once the three values have been read without an
    // exception.
    dismiss(1);
}
