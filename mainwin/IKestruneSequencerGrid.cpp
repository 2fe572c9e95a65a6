// The track grid in its view port, the pop-up menu on it, and the file history items.

#include "mainwin/ICellGrid.hpp"
#include "mainwin/IKestruneSequencer.hpp"
#include "mainwin/MainWindowTexts.hpp"
#include "mainwin/TrackGrid.hpp"
#include "mainwin/TrackGridMouse.hpp"
#include "platform/ui/IMenuBar.hpp"
#include "platform/ui/IPopUpMenu.hpp"
#include "platform/ui/ISplitCanvas.hpp"
#include "platform/ui/IViewPort.hpp"

// Builds the track grid inside its view port and adds the recent files to the File menu. The view
// port comes first because it is the grid's parent and owner, and the mouse handler and drop
// target follow because both need the grid.
void IKestruneSequencer::buildTrackGrid() {
    m_gridViewPort =
        std::make_unique<IViewPort>(kGridViewPortId, m_clientCanvas.get(), m_clientCanvas.get());
    m_selectedRow = -1;
    m_recordRow = -1;
    m_trackGrid = std::make_unique<ICellGrid>(
        kTrackGridId, m_gridViewPort.get(), m_gridViewPort.get(), kNewSequenceGridTracks + 1,
        kTrackGridColumns, kTrackGridMarginX, kTrackGridMarginY, 0, 0);
    m_gridViewPort->setViewWindow(m_trackGrid.get());
    m_gridMouse = std::make_unique<GridMouse>(*this);
    m_gridMouse->handleEventsFor(m_trackGrid.get());
    acceptDroppedFiles();
}

void IKestruneSequencer::fillGrid() {
    fillTrackGrid(*m_trackGrid, kNewSequenceGridTracks, m_gridColors);
}

void IKestruneSequencer::showPopUpMenu(const IPoint& at) {
    // The point is the grid's; the menu's owner is the grid.
    m_popUpMenu->show(at);
}

void IKestruneSequencer::addHistoryItems() {
    bool any = false;
    for (int i = 0; i < kHistoryEntries; ++i) any = any || !m_fileHistory[i].isEmpty();
    if (!any) return;
    m_menuBar->addSeparator(kFileMenu);
    for (int i = 0; i < kHistoryEntries; ++i) {
        if (m_fileHistory[i].isEmpty()) continue;
        // Slot 0 holding "/s/a.mid" reads "~0 /s/a.mid". Empty slots are skipped without
        // renumbering, so an item's id still leads to its own slot when dispatchMenuCommand looks
        // it up.
        IString text = IString("~") + IString(i) + " " + m_fileHistory[i];
        m_menuBar->addText(kFirstHistoryItem + i, text, kFileMenu);
    }
}
