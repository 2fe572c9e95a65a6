/*
 * Carries out the step window's moves on the session and shows the text each one returns.
 */
#include "editing/IStepRecord.hpp"

#include <cstdint>
#include <memory>

#include "editing/IGoTo.hpp"
#include "editing/StepRecordTexts.hpp"
#include "sequence/IMidiTrack.hpp"

void IStepRecord::advance() {
    showPosition(m_session.advance());
}

void IStepRecord::backUp() {
    showPosition(m_session.backUp());
}

void IStepRecord::goTo() {
    std::int32_t bar = m_session.state().beatsPerBar();
    std::int32_t beat = 1;
    auto dialog = std::make_unique<IGoTo>(kGoToId, IWindow::desktopWindow(), this, bar, beat);
    // The unique_ptr owns the dialog, so the window must not delete itself on closing as well. Any
    // result but 1 leaves the position alone.
    dialog->setAutoDeleteObject(false);
    dialog->initializePart();
    if (dialog->showModally() != 1) return;
    showPosition(m_session.goTo(bar, beat));
}

void IStepRecord::mergeIntoTrack() {
    if (m_track) m_session.mergeInto(*m_track);
    dismiss(1);
}
