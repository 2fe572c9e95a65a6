/*
 * Shows the tempo events of the first track as container rows and writes the edited rows back in
 * one go. initializePart connects the buttons and then reads the track into records; adding and
 * editing change the records, not the track. Applying collects the rows from the records and
 * replaces the track's tempo events. Without a track the window opens empty, and adding and
 * applying do nothing.
 */
#include "editing/ITempoMap.hpp"

#include "editing/MapWindowControls.hpp"
#include "editing/MapWindowTexts.hpp"
#include "editing/TempoMapRecord.hpp"
#include "platform/ui/IPointer.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

// Made anew for each use, so it carries the division valid at that moment; the meter map is passed
// by address and must outlive the records.
TempoMapContext currentContext() {
    return {&meterMap, sequenceHeader.division};
}

}  // namespace

const IString ITempoMap::readyId = "ITempoMap::ready";

const char* ITempoMap::defaultTitle() {
    return kTempoMapTitle;
}

IFrameWindow::Style ITempoMap::defaultStyle() {
    return mapWindowStyle();
}

IRectangle ITempoMap::defaultFramingSpec() {
    return mapWindowFramingSpec();
}

// A null or empty sequence gives a null m_track, which the methods that need the track test for.
ITempoMap::ITempoMap(unsigned long id, IWindow* parent, IWindow* owner,
                     ISequence<IMidiTrack*>* sequence, const IRectangle& rect,
                     const IFrameWindow::Style& style, const char* title)
    : IFrameWindow(id, parent, owner, rect, style, title),
      m_sequence(sequence),
      m_track(sequence && !sequence->isEmpty() ? sequence->firstElement() : nullptr) {
    m_controls = std::make_unique<MapWindowControls>(
        *this, std::make_unique<IContainerColumn>(&TempoMapRecord::barText),
        std::make_unique<IContainerColumn>(&TempoMapRecord::tempoText), kTempoHeading);
    handleEventsFor(m_controls->container.get());
    setAutoDeleteObject(true);
}

// The handler is detached while m_controls still holds the container.
ITempoMap::~ITempoMap() {
    stopHandlingEventsFor(m_controls->container.get());
}

bool ITempoMap::makeConnections() {
    m_controls->connect([this] { applyTempoMap(); }, [this] { dismiss(0); }, [this] { addTempo(); },
                        [this] { editTempo(); });
    return true;
}

ITempoMap& ITempoMap::initializePart() {
    makeConnections();
    notifyObservers(readyId);
    fillRows();
    return *this;
}

// Updates are off during the loop so the container does not repaint for each row.
void ITempoMap::fillRows() {
    if (!m_track) return;
    IContainerControl& rows = *m_controls->container;
    rows.disableUpdate();
    for (const TempoMapRow& row : readTempoRows(*m_track, currentContext()))
        rows.addObject(new TempoMapRecord(row, *m_track, currentContext()));
    rows.enableUpdate();
}

void ITempoMap::addTempo() {
    if (!m_track) return;
    m_controls->container->addObject(
        new TempoMapRecord(addedTempoRow(), *m_track, currentContext()));
}

// Only the first selected record is opened, even if several are selected; with no selection
// nothing happens.
void ITempoMap::editTempo() {
    const std::vector<IContainerObject*> selected = m_controls->container->selectedObjects();
    if (!selected.empty()) selected.front()->open(m_controls->container.get());
}

void ITempoMap::applyTempoMap() {
    if (!m_track) return;
    std::vector<TempoMapRow> rows;
    // The cast is unchecked and relies on the container holding nothing but TempoMapRecord
    // objects, which is what fillRows and addTempo put there.
    for (IContainerObject* record : m_controls->records())
        rows.push_back(static_cast<TempoMapRecord*>(record)->row());
    IPointer::setSystemPointer(ISystemPointer::wait);
    const int result = applyTempoRows(*m_track, rows);
    // The arrow is restored before the result is tested, so it comes back on failure too.
    IPointer::setSystemPointer(ISystemPointer::arrow);
    // A track that cannot take the rows stays as it was, and so does the window.
    if (result == 0) dismiss(1);
}

IContainerControl& ITempoMap::container() const {
    return *m_controls->container;
}
IPushButton& ITempoMap::applyButton() const {
    return *m_controls->apply;
}
IPushButton& ITempoMap::cancelButton() const {
    return *m_controls->cancel;
}
IPushButton& ITempoMap::addButton() const {
    return *m_controls->add;
}
IPushButton& ITempoMap::editButton() const {
    return *m_controls->edit;
}
IPushButton& ITempoMap::deleteButton() const {
    return *m_controls->remove;
}
