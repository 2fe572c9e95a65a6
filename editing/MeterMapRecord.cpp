/*
 * Holds one meter row with its column texts; open() passes a copy through the modal dialog and
 * takes it back only when the dialog returns 1.
 */
#include "editing/MeterMapRecord.hpp"

#include "editing/IMeterChange.hpp"
#include "editing/MapWindowLimits.hpp"
#include "platform/ui/IContainerControl.hpp"

MeterMapRecord::MeterMapRecord(const MeterMapRow& row, unsigned division)
    : m_row(row), m_division(division) {
    showRow();
}

MeterMapRecord::~MeterMapRecord() = default;

void MeterMapRecord::showRow() {
    barText = meterBarText(m_row);
    // The :: reaches the free function, which the member of the same name hides here.
    meterText = ::meterText(m_row);
}

void MeterMapRecord::open(IContainerControl* container) {
    MeterStruct record = meterStructOf(m_row, m_division);
    auto dialog =
        std::make_unique<IMeterChange>(kMapWindowId, IWindow::desktopWindow(), container, &record);
    // The unique_ptr owns the dialog, so it must not delete itself as well.
    dialog->setAutoDeleteObject(false);
    dialog->initializePart();
    if (dialog->showModally() != 1) return;
    acceptMeterEdit(m_row, record);
    showRow();
    if (container) container->refreshObjects();
}
