#pragma once
// The base class of every track: its events, in time order, and the operations that every
// edit builds on. Outside an edit the events hold delta times; an edit converts to absolute times
// first and back to deltas at its end. No time of 2^28 ticks or more enters a track through an
// edit, since no variable-length quantity can hold it.

#include <cstdint>
#include <iosfwd>

#include "platform/base/ISequence.hpp"
#include "platform/base/IString.hpp"
#include "sequence/BarArithmetic.hpp"
#include "sequence/CEvent.hpp"
#include "sequence/MidiFileHeader.hpp"
#include "sequence/VarLen.hpp"

// The coded length of events added one by one in track order: the running status the
// writer will use, each delta's size and the 0xFF a meta event does not hold.
class ChunkLengthCount {
  public:
    void add(const CEvent& event, int delta) {
        if (event.kind() == kKindChannel && event.numberOfBytes() > 0) {
            if (event.byteAt(1) == m_lastStatus) m_length -= 1;
            m_lastStatus = event.byteAt(1);
        } else {
            m_lastStatus = -1;
        }
        const int meta = event.kind() == kKindMeta ? 1 : 0;
        m_length += varLenSize(static_cast<unsigned>(delta)) +
                    static_cast<std::int64_t>(event.numberOfBytes()) + meta;
    }
    int length() const { return m_length > INT32_MAX ? INT32_MAX : static_cast<int>(m_length); }

  private:
    std::int64_t m_length = 0;
    int m_lastStatus = -1;
};

class ITrack {
  public:
    using EventList = ILinkedSequence<CEvent>;

    explicit ITrack(int number);
    // Copies the events in delta form; number and channel are left 0.
    explicit ITrack(const EventList& events);
    ITrack(const ITrack& other);
    ITrack& operator=(const ITrack&) = delete;

    // Virtual operations, in this order.
    virtual void setChannel(int channel);
    // Reads the track's chunk: 0, or -1 when the chunk is no track chunk.
    virtual int read(std::istream& in);
    // Writes the track's chunk: 0, or -1 when it could not be written.
    virtual int write(std::ostream& out);
    virtual ~ITrack();

    // Accessors.
    EventList& events() { return m_events; }
    const EventList& events() const { return m_events; }
    EventList::Cursor& cursor() { return m_cursor; }
    std::size_t numberOfEvents() const { return m_events.numberOfElements(); }
    int trackNumber() const { return m_trackNumber; }
    void setTrackNumber(int number) { m_trackNumber = number; }
    int channel() const { return m_channel; }
    // Stores the channel without touching the events.
    void assignChannel(int channel) { m_channel = channel; }
    int trackLength() const { return m_TrackLength; }
    const IString& chunkId() const { return m_chunkId; }
    void setChunkId(const IString& id) { m_chunkId = id; }
    // 1 when the events hold absolute times, 0 for deltas.
    int isAbsolute() const { return m_absolute; }
    // The tick of the chunk's End of Track, which may lie after the last event; the track
    // ends at the later of the two. 0 for a track that was never read.
    std::uint32_t endOfTrackTime() const { return m_endOfTrack; }
    void setEndOfTrackTime(std::uint32_t tick) { m_endOfTrack = tick; }
    // Ticks from the last event to the track's end.
    std::uint32_t endOfTrackDelta() const;

    // Time form. toAbsoluteTimes refuses (-1, nothing changed) a sum beyond 32 bits.
    int toAbsoluteTimes();
    int toDeltaTimes();

    // Edits by time; each needs absolute times and returns -1 otherwise, or for a time
    // outside 0 to 2^28 - 1.
    // Inserts a copy before the events at or after time: before events of the same time.
    int insertEventAt(CEvent& event, int time);
    // Inserts a copy after the events at or before time: after events of the same time, so
    // copying events one by one in list order keeps their order at one tick.
    int insertEventAfterEqual(CEvent& event, int time);
    int removeEvent(unsigned position, int closeGap);
    int removeEventsByType(int type, int kind);

    // Appending (two names, one effect); -1 for a time outside 0 to 2^28 - 1.
    int appendEvent(const CEvent& event);
    int addEvent(const CEvent& event) { return appendEvent(event); }
    int clear();

    // Meta events at the front, at time 0.
    int insertCopyright(const IString& text);
    int insertComments(const IString& text);
    int insertKeySignature(int key, int minor);

    // Looking up settings.
    int bank() const;     // the value of the first bank select (controller 0), -1 none
    int program() const;  // the first program change's number, -1 none
    int findMetaPair(int type, int& first, int& second) const;
    int findMetaValue(int type, int& value) const;

    // Length and bars.
    int computeLength();
    static int varLenSize(unsigned value);
    // The bytes an event takes in a chunk (delta time included, running status not).
    static int codedSize(const CEvent& event);
    int lastBar() const;
    int transpose(int semitones);
    int append();

    // The program-wide objects, whichever track is asked (SequenceGlobals.hpp).
    static MidiFileHeader* header();
    static EventList* sysExList();
    static IString comments();
    static IString copyright();

    // The current meter; the setters refuse (-1) what the bar arithmetic cannot use.
    static int setMeterNumerator(int numerator);
    static int setMeterDenominator(int denominator);
    // The length of a bar; sets the current meter to that bar's.
    static unsigned ticksPerBar(int bar);
    // The same without touching the current meter, for any thread.
    static BarMeterStruct barMeter(int bar);
    static void meterAt(int bar, int& numerator, int& denominator);
    static int tempoChangeInBar(CEvent& event, int bar);
    // Called on track 1; the meter map first, then the tempo map.
    int rebuildMeterMap();
    int rebuildTempoMap();

  protected:
    // The position at which an event of that time goes: before (equalAfter false) or after
    // the events of the same time.
    std::size_t insertPosition(int time, bool equalAfter) const;
    int insertAt(CEvent& event, int time, bool equalAfter);
    int insertMetaAtFront(unsigned char type, const IString& text);
    // The absolute time of the last event (the sum of all deltas in delta form).
    long long endTime() const;

    EventList m_events;
    EventList::Cursor m_cursor;
    IString m_chunkId;
    int m_trackNumber = 0;
    int m_channel = 0;
    int m_TrackLength = 0;
    int m_absolute = 0;
    std::uint32_t m_endOfTrack = 0;
};
