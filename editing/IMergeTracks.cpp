/*
 * Lets the user pick two source tracks and a target, then passes the three numbers to the merge
 * model. The constructor limits the number fields to the tracks of the sequence, and
 * initializePart connects the buttons. Ok runs mergeProcedure, which reports a refusal itself, and
 * the window closes with 1 only if the model returned 1. The sequence is borrowed and must stay
 * valid while the window is open.
 */
#include "editing/IMergeTracks.hpp"

#include "editing/DialogFrames.hpp"
#include "editing/MergeTracksModel.hpp"
#include "editing/TrackEditIds.hpp"
#include "platform/ui/IConnection.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "platform/ui/IMultiCellCanvas.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IPointer.hpp"
#include "platform/ui/IPushButton.hpp"
#include "platform/ui/IStaticText.hpp"

IRectangle IMergeTracks::defaultFramingSpec() {
    return rectangleBelowTop(130, 267, ISize(248, 210));
}

IFrameWindow::Style IMergeTracks::defaultStyle() {
    return trackDialogStyle();
}

IMergeTracks::IMergeTracks(unsigned long id, IWindow* parent, IWindow* owner,
                           ISequence<IMidiTrack*>* sequence, int screenWidth,
                           const IRectangle& rectangle, const IFrameWindow::Style& style,
                           const char* title)
    : IFrameWindow(id, parent, owner, rectangle, style, title),
      m_sequence(sequence),
      m_screenWidth(screenWidth) {
    m_canvas = std::make_unique<IMultiCellCanvas>(kMultiCellCanvasId, this, this);
    m_canvas->setFont(dialogFont());
    // Without a sequence the window still opens, with its fields limited to track 1;
    // mergeProcedure then returns 0 and shows nothing.
    const int highest = sequence ? mergetracks::highestTrackNumber(*sequence) : 1;
    auto spin = [&](unsigned long offset, int start) {
        auto made =
            std::make_unique<INumericSpinButton>(id + offset, m_canvas.get(), m_canvas.get());
        // The upper limit never falls below the lower one: a highest number of 0 gives the range 1
        // to 1, and 16 gives 1 to 16. The range is set before the start value is chosen.
        made->setLimit(3).setRange(1, highest >= 1 ? highest : 1);
        made->spinTo(start);
        return made;
    };
    // The texts take the offsets that the fields (2, 4, 7) and the buttons (8, 9) leave free, so
    // each control has its own id. The order in this list fixes the indexes into m_texts used for
    // the layout below.
    for (auto [offset, text] : {std::pair{1ul, "Merge Track:"}, std::pair{3ul, "Track:"},
                                std::pair{5ul, "With"}, std::pair{6ul, "Move to Track:"}}) {
        m_texts.push_back(
            std::make_unique<IStaticText>(id + offset, m_canvas.get(), m_canvas.get()));
        m_texts.back()->setText(text);
    }
    m_first = spin(2, 1);
    m_second = spin(4, 1);
    m_target = spin(7, 2);
    m_ok =
        std::make_unique<IPushButton>(id + 8, m_canvas.get(), m_canvas.get(), IRectangle(), true);
    m_ok->setText("~Ok");
    m_cancel = std::make_unique<IPushButton>(id + 9, m_canvas.get(), m_canvas.get());
    m_cancel->setText("~Cancel");
    for (IPushButton* button : {m_ok.get(), m_cancel.get()}) {
        button->setFont(dialogButtonFont());
        button->setMinimumSize(ISize(70, 28));
    }
    m_canvas->addToCell(m_texts[0].get(), 2, 2);
    m_canvas->addToCell(m_first.get(), 4, 2);
    // The list order is not the screen order: "With", index 2, stands in row 4 between the two
    // sources, while "Track:", index 1, comes below it in row 6.
    m_canvas->addToCell(m_texts[2].get(), 2, 4);
    m_canvas->addToCell(m_texts[1].get(), 2, 6);
    m_canvas->addToCell(m_second.get(), 4, 6);
    m_canvas->addToCell(m_texts[3].get(), 2, 8);
    m_canvas->addToCell(m_target.get(), 4, 8);
    m_canvas->addToCell(m_ok.get(), 2, 10);
    m_canvas->addToCell(m_cancel.get(), 4, 10);
    setClient(m_canvas.get());
}

// Defined here, where the control classes are complete, since the header only declares them. The
// connections are the last member and so are destroyed before the buttons.
IMergeTracks::~IMergeTracks() = default;

IMergeTracks& IMergeTracks::initializePart() {
    connectOkAndCancel(
        *this, *m_ok, *m_cancel,
        [this] {
            // Any other result leaves the window open, so the user can change the numbers and try
            // again.
            if (mergeProcedure() == 1) dismiss(1);
        },
        m_connections);
    return *this;
}

int IMergeTracks::mergeProcedure() {
    if (!m_sequence) return 0;
    // The model fills in this text when it refuses. The message depends on the text and the
    // closing of the window on the returned number, so the two have to agree.
    IString refusal;
    IPointer::setSystemPointer(ISystemPointer::wait);
    const int merged =
        mergetracks::mergeProcedure(*m_sequence, int(m_first->value()), int(m_second->value()),
                                    int(m_target->value()), refusal);
    // The arrow comes back before the message box opens, so the user does not answer it under a
    // wait pointer.
    IPointer::setSystemPointer(ISystemPointer::arrow);
    if (!refusal.isEmpty()) {
        IMessageBox box(this);
        box.show(refusal, IMessageBox::okButton | IMessageBox::errorIcon | IMessageBox::moveable);
    }
    return merged;
}
