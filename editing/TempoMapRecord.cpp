/*
 * Shows one tempo row as two texts and lets a modal dialog edit a copy of its values; the row, its
 * texts and the container change on a result of 1 alone.
 */
#include "editing/TempoMapRecord.hpp"

#include "editing/ITempoChange.hpp"
#include "editing/MapWindowLimits.hpp"
#include "platform/ui/IContainerControl.hpp"

TempoMapRecord::TempoMapRecord(const TempoMapRow& row, const ITrack& track,
                               const TempoMapContext& context)
    : m_row(row), m_track(track), m_context(context) {
    showRow();
}

TempoMapRecord::~TempoMapRecord() = default;

void TempoMapRecord::showRow() {
    barText = tempoBarText(m_row);
    // The leading :: reaches the free function, which the member of the same name hides.
    tempoText = ::tempoText(m_row);
}

void TempoMapRecord::open(IContainerControl* container) {
    BarStruct record = tempoBarStruct(m_row, m_track, m_context.division);
    auto dialog =
        std::make_unique<ITempoChange>(kMapWindowId, IWindow::desktopWindow(), container, &record);
    // The unique_ptr owns the dialog, so the window must not delete itself as well.
    dialog->setAutoDeleteObject(false);
    dialog->initializePart();
    if (dialog->showModally() != 1) return;
    acceptTempoEdit(m_row, record, m_context);
    showRow();
    if (container) container->refreshObjects();
}
