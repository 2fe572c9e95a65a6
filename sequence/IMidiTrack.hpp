#pragma once
// A MIDI track of the sequence: the settings the track grid shows (channel, program, bank,
// mute, loop count, port, volume, name), the grid row it keeps up to date, and its playback
// list: the events the engine plays, as real-time messages with absolute ticks.
//
// Threads: the engine's merge thread calls peekMessage, nextMessage, skipMessage,
// isMuted, isRecordTrack and volume while the GUI thread may change mute, volume and the
// record flag (atomics). The playback list, the events and the loop set-up change only
// while the engine's threads are parked.

#include <array>
#include <atomic>
#include <cstdint>
#include <iosfwd>
#include <vector>

#include "platform/base/ISequence.hpp"
#include "platform/base/IString.hpp"
#include "sequence/EventListRows.hpp"
#include "sequence/IPlaybackSource.hpp"
#include "sequence/MidiMessageStruct.hpp"
#include "sequence/Mtrack.hpp"
#include "sequence/RunningStatus.hpp"

class TrackMidiPorts;
class TrackRowSink;
struct TrackChunkContents;

class IMidiTrack : public ITrack, public IPlaybackSource {
  public:
    using PlaybackList = ILinkedSequence<MidiMessageStruct>;

    // read's result when the next chunk is the audio chunk, left unread in the stream.
    static constexpr int audioChunkNext = 4309;
    // Output ports are the wrapper's application-instance slots.
    static constexpr int portCount = 8;
    // A muted track's channel message reaches the merge as a rest: status 0, which the
    // engine never sends, so the track keeps time and unmuting resumes in place.
    static constexpr std::uint8_t restStatus = 0x00;
    // The grid shows this much of a name; the track keeps all of it.
    static constexpr std::size_t gridNameLength = 54;

    // grid and wrapper may be null (tests, the scrap): then nothing is shown or sent.
    IMidiTrack(int number, TrackRowSink* grid, TrackMidiPorts* wrapper);
    ~IMidiTrack() override;

    // Virtual operations of the track.
    void setChannel(int channel) override;
    // 0 after a track chunk; audioChunkNext before the audio chunk; -1 when no track chunk
    // follows (end of the stream, or a chunk refused: readProblem says why). Other
    // chunks are passed over. On -1 the track is as it was.
    int read(std::istream& in) override;
    // Writes the chunk with the track's name, loop count, volume and port; the track is
    // not changed. 0, or -1 when the stream failed.
    int write(std::ostream& out) override;
    // The same, coding in store, which it leaves for the next chunk to use.
    int write(std::ostream& out, std::vector<unsigned char>& store);

    // Settings.
    int volume() const { return m_volume.load(std::memory_order_relaxed); }
    void setVolume(int percent);
    int isMuted() const { return m_mute.load(std::memory_order_relaxed); }
    void setMute(int mute) { m_mute.store(mute ? 1 : 0, std::memory_order_relaxed); }
    void saveMute() { m_savedMute = isMuted(); }
    void restoreMute() { setMute(m_savedMute); }
    bool isRecordTrack() const override { return m_record.load(std::memory_order_relaxed) != 0; }
    void setRecordTrack(int record) { m_record.store(record ? 1 : 0, std::memory_order_relaxed); }
    int port() const { return m_port; }
    // -1 (the default output) or a slot 0-7; anything else is refused (-1, unchanged).
    int setPort(int port);
    int loopCount() const { return m_loopCount; }
    void setLoopCount(int count);
    int loopsDone() const { return m_loopsDone.load(std::memory_order_relaxed); }
    const IString& name() const { return m_name; }
    bool hasName() const { return m_hasName; }
    void setName(const IString& name);
    // Replace the set-up program change (bank select), the first one at time 0 or before
    // the track's first note, by one at time 0; -1 only removes it. Later ones and every
    // other event stay; bank select stays before the program change.
    int setProgram(int program);
    int setBank(int bank);

    // Playback.
    void buildPlaybackList();
    const PlaybackList& playbackList() const { return m_playback; }
    // 1 and the next message (a rest while muted), 0 when the track has played out.
    int nextMessage(MidiMessageStruct& message);
    void skipMessage() override;
    bool peekMessage(MidiMessageStruct& message) override { return nextMessage(message) == 1; }
    // 1 when the track has played out, loops included.
    int checkLoop(int bar) const;
    void rewind();
    int updateLoopEnd();
    int locate(int bar);
    std::size_t playPosition() const { return m_playPosition.load(std::memory_order_acquire); }
    void reset();
    void addMessage(const MidiMessageStruct& message);
    // Sends the event at that position at once to the track's port: 0, -1 when it is no
    // channel message or the position is out of range.
    int sendEvent(int position);
    int nextEvent();
    int currentEvent(CEvent& event);

    // The event list's rows (IMidiTrackEventList.cpp): every event but note-offs and the
    // ones whose type is unknown, in list order. Any thread, while the events stay as they
    // are; it stops early, answering false, once stop is set. Needs delta times.
    bool eventListText(EventListRows& rows, const std::atomic<bool>& stop,
                       const EventListProgress& progress) const;
    // The text of one row: "bar:beat:tick ~ track ~ delta ~ size ~ type ~ channel ~ data ~
    // position"; a "~" inside a field is doubled so that it stays in its field.
    IString eventRowText(const EventListRowStruct& row, const EventListTimeBase& base) const;
    // "01:01:000   " for a tick, with the meter map's bars and beats.
    static IString eventPositionText(std::uint64_t tick, const EventListTimeBase& base);
    // True for the events the list leaves out.
    static bool isHiddenInEventList(const CEvent& event);

    // Why the last read refused its chunk or stopped early; empty when all went well.
    const IString& readProblem() const { return m_readProblem; }
    // The grid row this track writes: its number, row 2 for track 1 of a format 0
    // sequence, 0 (none) for the conductor track of a format 1 sequence.
    int gridRow() const;
    // For a track made without grid and wrapper (read from a file apart from the sequence
    // shown, or made by a conversion): from now on it writes its row and sends, and its
    // row shows at once what it would have shown.
    void attach(TrackRowSink* grid, TrackMidiPorts* wrapper);
    // A track that never has a grid row (the rhythm editor's pattern): its chunk holds none
    // of the program's name, loop and volume events.
    void markGridless() { m_gridless = true; }
    bool isGridless() const { return m_gridless; }
    // Sends the bank and program the last read found to the track's port, as reading a
    // chunk does.
    void sendSettings();
    // The instance the track's sends leave from: its port's, or the selected output when
    // the port is -1 or missing on this machine; 0 without a wrapper.
    std::uint32_t portInstance() const;
    // Shows the track's program in its row again (after the program numbering changed).
    void showProgram();

  private:
    // Chunk reading and writing (IMidiTrackRead.cpp, IMidiTrackWrite.cpp).
    void takeContents(TrackChunkContents& contents);
    void showReadSettings(const TrackChunkContents& contents);
    void sendBankAndProgram(int bank, int program);
    // Grid (IMidiTrackGrid.cpp).
    void showCell(int column, const IString& text);
    // Real-time sends (IMidiTrack.cpp).
    void sendNow(MidiMessageStruct message) const;
    int replaceFirstAtFront(std::uint8_t nibble, bool bankSelect, const CEvent* replacement);

    // The list and the loop set-up below are read by the merge thread during play and
    // changed only while it is parked.
    PlaybackList m_playback;
    TrackMidiPorts* m_wrapper;
    TrackRowSink* m_grid;
    std::atomic<int> m_record{0};
    std::atomic<int> m_mute{0};
    int m_loopCount = 0;              // read by the merge thread; set while it is parked
    std::atomic<int> m_loopsDone{0};  // merge thread while playing
    std::atomic<int> m_volume{100};
    int m_port = -1;
    int m_loopEndBar = 0;
    std::uint32_t m_loopLength = 0;  // ticks of bars 1 to the loop end bar; merge thread reads
    std::atomic<std::uint32_t> m_loopOffset{0};  // merge thread while playing: ticks of passes done
    std::atomic<std::size_t> m_playPosition{1};  // merge thread while playing
    int m_savedMute = 0;
    IString m_name;
    bool m_hasName = false;
    bool m_gridless = false;
    IString m_readProblem;
    int m_readBank = -1;  // the first bank select and program change the last read found
    int m_readProgram = -1;
    // Texts for the row while the track has no grid, by column; attachAfterRead shows them.
    std::array<IString, 13> m_heldCells;
    std::uint16_t m_heldColumns = 0;
    RunningStatus m_recordStatus;  // of recorded messages, which may leave their status out
};
