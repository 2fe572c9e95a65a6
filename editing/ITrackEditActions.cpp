// What the Track Edit window does: filling from a row, Apply, Cancel and the immediate
// changes and sends.

#include <memory>

#include "editing/ITrackEdit.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "mainwin/ICellGrid.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/ICheckBox.hpp"
#include "platform/ui/IComboBox.hpp"
#include "platform/ui/IEntryField.hpp"
#include "platform/ui/INumericSpinButton.hpp"
#include "platform/ui/IStaticText.hpp"
#include "platform/ui/ITextSpinButton.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/ProgramIdentity.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "sequence/TrackRowColumns.hpp"

using namespace trackedit;

namespace {

// A profile that cannot be opened is read as an empty one.
std::unique_ptr<IProfile> openProfile(const char* name) {
    // The constructor reports failure by throwing, so the catch turns it into a null pointer.
    // Callers pass the result on with get(), so the functions that receive it must accept null.
    try {
        return std::make_unique<IProfile>(name);
    } catch (...) {
        return nullptr;
    }
}

// Sets up the window's controls without the sends and track changes their notices run.
class FillingGuard {
  public:
    // The earlier value is kept and put back, so a guard made inside another leaves the flag
    // raised until the outer one ends.
    explicit FillingGuard(bool& filling) : m_filling(filling), m_was(filling) { filling = true; }
    ~FillingGuard() { m_filling = m_was; }

  private:
    bool& m_filling;
    bool m_was;
};

}  // namespace

void ITrackEdit::setRangeType(int numbering, const IString& listName) {
    FillingGuard guard(m_filling);
    // A value other than 1 counts as 0, so after the first call the numbering is 0 or 1 and the
    // comparison with programNumbering below stays meaningful.
    m_numbering = numbering == 1 ? 1 : 0;
    m_listName = listName;
    std::unique_ptr<IProfile> patches = openProfile(kPatchProfileName);
    const TrackEditPatchListStruct list = buildPatchList(m_numbering, listName, patches.get());
    m_program->removeAll();
    for (const IString& item : list.programItems) m_program->addAsLast(item);
    m_patches->removeAll();
    for (const IString& line : list.patchLines) m_patches->addAsLast(line);
    m_program->spinTo(0);
    // programNumbering is shared beyond this window. It is set before the tracks show their
    // programs again, and an unchanged numbering leaves them alone.
    if (programNumbering != m_numbering) {
        programNumbering = m_numbering;
        if (m_sequence)
            for (IMidiTrack* track : *m_sequence) track->showProgram();
    }
}

IMidiTrack* ITrackEdit::trackOfRow(int row) const {
    if (!m_sequence) return nullptr;
    for (IMidiTrack* track : *m_sequence)
        if (track->gridRow() == row) return track;
    return nullptr;
}

void ITrackEdit::fillPorts() {
    m_portNames.clear();
    int count = 0;
    if (m_wrapper) {
        // The spin offers no more than kMaxPorts ports, even when the wrapper counts more. Without
        // a wrapper the count stays 0 and the names stay empty.
        count = std::min(m_wrapper->hardwareInstanceCount(), kMaxPorts);
        std::vector<char> names(32 * 64 + 1, ' ');
        const int listed = m_wrapper->instanceNames(names.data(), int(names.size()));
        std::unique_ptr<IProfile> settings = openProfile(kSettingsProfileName);
        if (listed > 0) m_portNames = portNames(names.data(), listed, settings.get());
    }
    m_port->removeAll();
    // Item 0 stands for no port, which shifts the rest by one: port 0 is item 1 and reads "1",
    // port 3 is item 4 and reads "4".
    m_port->addAsLast(kTrackGridNone);
    for (int n = 1; n <= count; ++n) m_port->addAsLast(IString(n));
}

void ITrackEdit::setParams(int row, int column) {
    // A row below 2 or past the grid's end leaves the window, its track and its saved values as
    // they were.
    if (!m_grid || row < 2 || row > m_grid->rowCount()) return;
    FillingGuard guard(m_filling);
    m_row = row;
    m_column = column;
    TrackRowTextsStruct cells;
    // Cells are indexed from 1 like the grid's columns, and a grid with fewer columns leaves the
    // remaining texts at their defaults.
    for (int c = 1; c <= kTrackGridColumns && c <= m_grid->columnCount(); ++c)
        cells[std::size_t(c)] = m_grid->cellText(row, c);
    setTitle(IString("Track: ") + cells[kTrackGridNumberColumn]);
    m_track = trackOfRow(row);
    // The row's values are the baseline: Apply hands them over beside the shown ones, and Cancel
    // restores from them.
    m_saved = valuesFromRow(cells, m_numbering);
    // The port list must be filled and m_portTurned lowered before showValues, which checks the
    // port against the item count and asks shownPort for the name.
    fillPorts();
    m_portTurned = false;
    showValues(m_saved);
}

void ITrackEdit::showValues(const TrackEditValuesStruct& v) {
    m_name->setText(v.name);
    m_channel->spinTo(v.channel);
    m_program->spinTo(programItemIndex(v.program));
    m_bank->spinTo(bankItemIndex(v.bank));
    m_transpose->spinTo(v.transpose);
    m_mute->select(v.mute);
    m_loop->spinTo(v.loopCount);
    // Port -1 maps to item 0 and port 2 to item 3. With four ports the spin has five items, so
    // port 6 would need item 7 and item 0 is shown instead.
    const unsigned long portIndex = v.port < 0 ? 0 : static_cast<unsigned long>(v.port + 1);
    m_port->spinTo(portIndex < m_port->numberOfItems() ? portIndex : 0);
    const int port = shownPort();
    m_portName->setText(port >= 0 && port < int(m_portNames.size()) ? m_portNames[port]
                                                                    : IString());
}

int ITrackEdit::shownPort() const {
    // Until the user turns the spin, the answer is the saved port and not the item on display, so
    // applying another change does not lose a port the spin cannot show.
    if (!m_portTurned) return m_saved.port;
    return m_port->valueIndex() == 0 ? -1 : int(m_port->valueIndex()) - 1;
}

TrackEditValuesStruct ITrackEdit::shownValues() const {
    TrackEditValuesStruct v;
    v.name = m_name->text();
    v.channel = int(m_channel->value());
    // The text is read with the numbering that filled the spin. Changing one without the other
    // would shift the program.
    v.program = programFromText(m_program->value(), m_numbering);
    v.bank = bankFromText(m_bank->value());
    v.transpose = int(m_transpose->value());
    v.mute = m_mute->isSelected();
    v.loopCount = int(m_loop->value());
    v.port = shownPort();
    return v;
}

void ITrackEdit::updateGrid() {
    if (!m_editing || !m_track || !m_grid) return;
    // The event lists hear of the change before the track's events are touched and again once it
    // is complete, so both calls must stay around applyValues.
    if (m_eventLists) m_eventLists->trackAboutToChange(m_track);
    applyValues(*m_track, *m_grid, m_row, m_saved, shownValues(), m_numbering);
    if (m_eventLists) m_eventLists->trackChanged(m_track);
    hide();
    if (m_modified) *m_modified = 1;
}

void ITrackEdit::revertTrack() {
    if (!m_editing) return;
    // The window closes even when no track belongs to the row; there is then nothing to restore.
    hide();
    if (!m_track || !m_grid) return;
    // Closing alone would not undo channel and port changes, since those reached the track as the
    // spins turned.
    revertValues(*m_track, *m_grid, m_row, m_saved, m_numbering, m_wrapper);
}

void ITrackEdit::sendBank() {
    if (m_filling) return;
    const int bank = bankFromText(m_bank->value());
    // A negative bank means there is nothing to send. The message uses the channel on display,
    // applied or not.
    if (bank >= 0) sendNow(m_wrapper, shownPort(), bankMessage(int(m_channel->value()), bank));
}

void ITrackEdit::sendProgram() {
    if (m_filling) return;
    const int program = programFromText(m_program->value(), m_numbering);
    if (program >= 0)
        sendNow(m_wrapper, shownPort(), programMessage(int(m_channel->value()), program));
}

void ITrackEdit::portChanged() {
    if (m_filling) return;
    // This must come before shownPort, which would otherwise still answer with the saved port.
    m_portTurned = true;
    const int port = shownPort();
    m_portName->setText(port >= 0 && port < int(m_portNames.size()) ? m_portNames[port]
                                                                    : IString());
    // Item 0 gives the track port -1. With editing off the name still follows the spin, but the
    // track is left alone.
    if (m_editing && m_track) m_track->setPort(port);
}

void ITrackEdit::programSelected() {
    if (m_filling) return;
    const long line = m_patches->selection();
    if (line == IComboBox::notFound) return;
    // The line's text, not its position, decides the program. The filling flag stays down, so a
    // notice from this spin is not held back.
    m_program->spinTo(programIndexForLine(m_patches->itemText(line), m_numbering));
}

void ITrackEdit::channelChanged() {
    if (m_filling || !m_editing || !m_track) return;
    // The spin counts channels from 1 and the track from 0, so channel 10 is assigned as 9.
    m_track->assignChannel(int(m_channel->value()) - 1);
}
