#include "editing/DrumGridModel.hpp"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "editing/DrumGridConstants.hpp"
#include "sequence/BarArithmetic.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

constexpr int kStepsPerBeat = 4;
constexpr int kColumnsPerBeat = kStepsPerBeat + 1;  // four steps and a separator

bool isNoteOn(const CEvent& event) {
    return event.kind() == kKindChannel && (event.byteAt(1) & 0xF0) == 0x90 &&
           event.numberOfBytes() >= 3;
}

bool isNoteOff(const CEvent& event) {
    return event.kind() == kKindChannel && (event.byteAt(1) & 0xF0) == 0x80 &&
           event.numberOfBytes() >= 3;
}

CEvent note(unsigned char status, int key, int velocity) {
    CEvent event;
    event.setKind(kKindChannel);
    event.bytes().addAsLast(status);
    event.bytes().addAsLast(static_cast<unsigned char>(key));
    event.bytes().addAsLast(static_cast<unsigned char>(velocity));
    return event;
}

// The data text of a cell: a position in the list, 0 when it holds none.
std::size_t positionOf(const IString& data) {
    const std::string text = data.c_str();
    if (text.empty() || text.size() > 9) return 0;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    return static_cast<std::size_t>(std::strtoul(text.c_str(), nullptr, 10));
}

}  // namespace

int drumStepColumn(int step) {
    if (step < 1 || step > kDrumGridSteps) return 0;
    return step + 1 + (step - 1) / kStepsPerBeat;
}

int drumColumnStep(int column) {
    if (column < 2 || column > kDrumGridColumns) return 0;
    const int index = column - 2;
    if (index % kColumnsPerBeat == kStepsPerBeat) return 0;
    return index / kColumnsPerBeat * kStepsPerBeat + index % kColumnsPerBeat + 1;
}

int drumRowKey(int row) {
    return row >= 2 && row <= kDrumGridRows ? row + kDrumKeyOfRow : 0;
}

DrumGridModel::DrumGridModel(int trackNumber, TrackMidiPorts* wrapper)
    : m_pattern(std::make_unique<IMidiTrack>(trackNumber, nullptr, wrapper)) {
    m_pattern->markGridless();
    m_pattern->toAbsoluteTimes();
}

DrumGridModel::~DrumGridModel() = default;

bool DrumGridModel::previousBars() {
    if (m_firstBar <= 1) return false;
    m_firstBar -= 2;
    return true;
}

IString DrumGridModel::barsLabel() const {
    return IString::format("Bars %d-%d", m_firstBar, m_firstBar + 1);
}

std::uint64_t DrumGridModel::offset() const {
    return barStartTick(meterMap, m_firstBar, m_header.division);
}

std::vector<DrumCellStruct> DrumGridModel::cells() const {
    std::vector<DrumCellStruct> cells;
    const std::uint64_t start = offset();
    const std::uint64_t step = sixteenth();
    // The end of the second bar shown: events from there on lie after it.
    const std::uint64_t end = barStartTick(meterMap, m_firstBar + 2, m_header.division);
    int position = 0;
    for (const CEvent& event : m_pattern->events()) {
        ++position;
        const auto time = static_cast<std::uint64_t>(event.time());
        if (time >= end) break;
        if (time < start || !isNoteOn(event) || event.byteAt(3) == 0) continue;
        const std::uint64_t s = 1 + (time - start) / step;
        const int key = event.byteAt(2);
        // Other keys have no row: they stay in the pattern and play.
        if (s > kDrumGridSteps || key < kFirstDrumKey || key > kLastDrumKey) continue;
        cells.push_back(
            {key - kDrumKeyOfRow, drumStepColumn(static_cast<int>(s)), event.byteAt(3), position});
    }
    return cells;
}

long DrumGridModel::velocityOf(const IString& text) {
    const char* c = text.c_str();
    while (*c == ' ' || *c == '\t') ++c;
    bool negative = false;
    if (*c == '-' || *c == '+') negative = *c++ == '-';
    long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*c)); ++c)
        value = value > LONG_MAX / 100 ? LONG_MAX / 10 : value * 10 + (*c - '0');
    return negative ? -value : value;
}

DrumEntry DrumGridModel::enterVelocity(int row, int column, const IString& text,
                                       const IString& data) {
    const int key = drumRowKey(row);
    const int step = drumColumnStep(column);
    if (text.isEmpty() || key == 0 || step == 0) return DrumEntry::unchanged;
    const long velocity = velocityOf(text);
    if (velocity < 0 || velocity > 127) return DrumEntry::outOfRange;
    const std::size_t position = positionOf(data);
    const bool existing = position >= 1 && position <= m_pattern->numberOfEvents() &&
                          isNoteOn(m_pattern->events().elementAtPosition(position));
    // A velocity of 0 takes the note away, as Delete does: a silent note-on would stay
    // in the pattern, unseen and beyond reach.
    if (velocity == 0) {
        if (existing) deleteNote(static_cast<int>(position));
        return existing ? DrumEntry::deleted : DrumEntry::unchanged;
    }
    const auto time =
        static_cast<int>(offset() + static_cast<std::uint64_t>(step - 1) * sixteenth());
    CEvent on = note(kDrumNoteOn, key, static_cast<int>(velocity));
    if (existing) {
        m_pattern->removeEvent(static_cast<unsigned>(position), 0);
        m_pattern->insertEventAt(on, time);
    } else {
        if (m_pattern->insertEventAt(on, time) < 0) return DrumEntry::unchanged;
        CEvent off = note(kDrumNoteOff, key, kDrumNoteOffVelocity);
        m_pattern->insertEventAt(off, time + static_cast<int>(sixteenth()) - 1);
    }
    m_modified = true;
    return DrumEntry::entered;
}

bool DrumGridModel::deleteNote(int position) {
    const std::size_t count = m_pattern->numberOfEvents();
    if (position < 1 || static_cast<std::size_t>(position) > count) return false;
    auto& events = m_pattern->events();
    const CEvent& on = events.elementAtPosition(static_cast<std::size_t>(position));
    if (!isNoteOn(on)) return false;
    m_modified = true;
    const unsigned char key = on.byteAt(2);
    for (std::size_t p = static_cast<std::size_t>(position) + 1; p <= count; ++p) {
        const CEvent& event = events.elementAtPosition(p);
        if (isNoteOff(event) && event.byteAt(2) == key) {
            m_pattern->removeEvent(static_cast<unsigned>(p), 0);
            m_pattern->removeEvent(static_cast<unsigned>(position), 0);
            return true;
        }
    }
    return true;
}

void DrumGridModel::clearPattern() {
    m_pattern->reset();
    m_pattern->toAbsoluteTimes();
}

void DrumGridModel::takePattern(std::unique_ptr<IMidiTrack> pattern,
                                const DrumPatternHeaderStruct& header) {
    m_pattern = std::move(pattern);
    m_pattern->markGridless();
    m_pattern->toAbsoluteTimes();
    m_header = header;
    m_firstBar = 1;
    m_modified = false;
}
