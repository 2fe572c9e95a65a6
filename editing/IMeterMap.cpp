/*
 * Shows the meter changes of the sequence's first track as editable rows and writes them back in
 * one go. The constructor picks the track and builds the controls, and initializePart() then wires
 * the buttons and fills the rows. Adding and editing touch only the records in the container; the
 * track changes when applyMeterMap() collects every record and hands the whole list over. With no
 * track the window still opens, but stays empty and has nothing to apply.
 */
#include "editing/IMeterMap.hpp"

#include "editing/MapWindowControls.hpp"
#include "editing/MapWindowTexts.hpp"
#include "editing/MeterMapRecord.hpp"
#include "platform/ui/IPointer.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

const IString IMeterMap::readyId = "IMeterMap::ready";

const char* IMeterMap::defaultTitle() {
    return kMeterMapTitle;
}

IFrameWindow::Style IMeterMap::defaultStyle() {
    return mapWindowStyle();
}

IRectangle IMeterMap::defaultFramingSpec() {
    return mapWindowFramingSpec();
}

// A null or empty sequence leaves m_track null, and fillRows(), addMeter() and applyMeterMap()
// each return at once in that case.
IMeterMap::IMeterMap(unsigned long id, IWindow* parent, IWindow* owner,
                     ISequence<IMidiTrack*>* sequence, const IRectangle& rect,
                     const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title),
      m_sequence(sequence),
      m_track(sequence && !sequence->isEmpty() ? sequence->firstElement() : nullptr) {
    m_controls = std::make_unique<MapWindowControls>(
        *this, std::make_unique<IContainerColumn>(&MeterMapRecord::barText),
        std::make_unique<IContainerColumn>(&MeterMapRecord::meterText), kMeterHeading);
    // Paired with the call in the destructor, which runs while m_controls, and so the container,
    // still exists.
    handleEventsFor(m_controls->container.get());
    setAutoDeleteObject(true);
}

IMeterMap::~IMeterMap() {
    stopHandlingEventsFor(m_controls->container.get());
}

bool IMeterMap::makeConnections() {
    m_controls->connect([this] { applyMeterMap(); }, [this] { dismiss(0); }, [this] { addMeter(); },
                        [this] { editMeter(); });
    return true;
}

IMeterMap& IMeterMap::initializePart() {
    // Observers of readyId find the buttons connected but the container still empty, because the
    // rows come last.
    makeConnections();
    notifyObservers(readyId);
    fillRows();
    return *this;
}

void IMeterMap::fillRows() {
    if (!m_track) return;
    IContainerControl& rows = *m_controls->container;
    // Holds back repainting until all rows are in, so the container is not redrawn for each one.
    rows.disableUpdate();
    for (const MeterMapRow& row : readMeterRows(*m_track, meterMap, sequenceHeader.division))
        rows.addObject(new MeterMapRecord(row, sequenceHeader.division));
    rows.enableUpdate();
}

void IMeterMap::addMeter() {
    if (!m_track) return;
    m_controls->container->addObject(new MeterMapRecord(addedMeterRow(), sequenceHeader.division));
}

void IMeterMap::editMeter() {
    // With several records selected only the first is opened; with none the button does nothing.
    const std::vector<IContainerObject*> selected = m_controls->container->selectedObjects();
    if (!selected.empty()) selected.front()->open(m_controls->container.get());
}

void IMeterMap::applyMeterMap() {
    if (!m_track) return;
    std::vector<MeterMapRow> rows;
    // The cast relies on the container holding nothing but MeterMapRecord objects, which is all
    // that fillRows() and addMeter() put there.
    for (IContainerObject* record : m_controls->records())
        rows.push_back(static_cast<MeterMapRecord*>(record)->row());
    IPointer::setSystemPointer(ISystemPointer::wait);
    const int result = applyMeterRows(*m_track, rows);
    IPointer::setSystemPointer(ISystemPointer::arrow);
    // A track that cannot take the rows stays as it was, and so does the window.
    if (result == 0) dismiss(1);
}

IContainerControl& IMeterMap::container() const {
    return *m_controls->container;
}
IPushButton& IMeterMap::applyButton() const {
    return *m_controls->apply;
}
IPushButton& IMeterMap::cancelButton() const {
    return *m_controls->cancel;
}
IPushButton& IMeterMap::addButton() const {
    return *m_controls->add;
}
IPushButton& IMeterMap::editButton() const {
    return *m_controls->edit;
}
IPushButton& IMeterMap::deleteButton() const {
    return *m_controls->remove;
}
