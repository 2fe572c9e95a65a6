#pragma once
// What the rhythm editor's grid shows and changes, without a window: the pattern track (in
// absolute ticks at the pattern's division), its header, the two bars shown, the mapping of
// grid cells to keys and steps, velocity entry and deletion. Bar lengths come from the
// sequence's meter map at the pattern's division. Plain C++, GUI thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/IString.hpp"

class IMidiTrack;
class TrackMidiPorts;

// The pattern file's header, in the order of the file.
struct DrumPatternHeaderStruct {
    std::uint32_t headerLength = 6;
    std::uint16_t format = 1;
    std::uint16_t trackCount = 1;
    std::uint16_t division = 480;
};

// A filled step cell: the note-on's velocity and its 1-based position in the pattern.
struct DrumCellStruct {
    int row;
    int column;
    int velocity;
    int position;
};

// Step s (1-32) stands in column s + 1 + (s - 1) div 4; the other columns separate beats.
int drumStepColumn(int step);
// 0 for the name column, the separators and columns outside the grid.
int drumColumnStep(int column);
// Row r (2-48) plays key r + 33; 0 for the header and rows outside the grid.
int drumRowKey(int row);

// The result of a velocity typed into a cell.
enum class DrumEntry { unchanged, outOfRange, entered, deleted };

class DrumGridModel {
  public:
    // The pattern track gets the number and sends through the wrapper (may be null).
    DrumGridModel(int trackNumber, TrackMidiPorts* wrapper);
    ~DrumGridModel();

    IMidiTrack& pattern() { return *m_pattern; }
    const IMidiTrack& pattern() const { return *m_pattern; }
    const DrumPatternHeaderStruct& header() const { return m_header; }
    unsigned sixteenth() const { return m_header.division / 4u; }

    // The two bars shown: firstBar() and the next.
    int firstBar() const { return m_firstBar; }
    void nextBars() { m_firstBar += 2; }
    // False at bar 1, where nothing changes.
    bool previousBars();
    // "Bars 3-4".
    IString barsLabel() const;
    // The tick on which the first bar shown begins.
    std::uint64_t offset() const;
    // The filled cells of the two bars shown.
    std::vector<DrumCellStruct> cells() const;

    // The text typed into the cell of row, column, whose data text names the note-on it
    // showed (empty for a new note).
    DrumEntry enterVelocity(int row, int column, const IString& text, const IString& data);
    // Removes the note whose note-on stands at position, with the first note-off of its
    // key after it; nothing when no such note-off follows. False for a position that
    // names no note-on.
    bool deleteNote(int position);

    bool isModified() const { return m_modified; }
    void setModified(bool modified) { m_modified = modified; }

    // Empties the pattern (absolute form), as a new pattern.
    void clearPattern();
    // Takes a read pattern and its header; first bar 1; not modified.
    void takePattern(std::unique_ptr<IMidiTrack> pattern, const DrumPatternHeaderStruct& header);

    // The velocity a typed text gives: the number at its start (blanks and a sign allowed),
    // 0 when it does not begin with one.
    static long velocityOf(const IString& text);

  private:
    std::unique_ptr<IMidiTrack> m_pattern;
    DrumPatternHeaderStruct m_header;
    int m_firstBar = 1;
    bool m_modified = false;
};
