#pragma once
// The sequence's audio track: up to 32 loaded waves in its slot table and, as events, the
// audio commands the audio track window places on the timeline. In a native file it is
// the chunk "KAud", which carries the commands and, in wave carriers, the waves.
//
// Threads: events, slots and the playback list change on the GUI thread while the
// engine's threads are parked. The merge thread alone moves the playback cursor
// (peekMessage, skipMessage, nextMessage, advancePlayback).

#include <array>
#include <atomic>
#include <iosfwd>

#include "platform/base/ISequence.hpp"
#include "platform/base/IString.hpp"
#include "sequence/IPlaybackSource.hpp"
#include "sequence/MidiMessageStruct.hpp"
#include "sequence/Mtrack.hpp"
#include "sequence/WaveImageTable.hpp"
#include "sequence/WaveSlotTable.hpp"

class IAudioTrack : public ITrack, public IPlaybackSource {
  public:
    using PlaybackList = ILinkedSequence<MidiMessageStruct>;
    static constexpr int slotCount = WaveSlotTable::slotCount;

    explicit IAudioTrack(int number = 0);
    ~IAudioTrack() override;
    IAudioTrack(const IAudioTrack&) = delete;
    IAudioTrack& operator=(const IAudioTrack&) = delete;

    // Virtual operations of the track.
    // Reads an audio chunk: 0, or -1 when the next chunk is no "KAud" chunk (then it is
    // left unread and the track as it was). readProblem tells what was left out.
    int read(std::istream& in) override;
    // Writes the audio chunk, wave carriers first; a track without events writes only End
    // of Track, so a file has every chunk its header announces. 0, or -1 when the chunk
    // could not be written.
    int write(std::ostream& out) override;
    const IString& readProblem() const { return m_readProblem; }
    // Exchanges events, waves and exported sizes with other (a track read apart from the
    // one played); both playback lists are emptied. The engine's threads must be parked.
    void swapContents(IAudioTrack& other);
    // Empty: no events, every slot's wave released, no exported sizes, no playback list;
    // in absolute times, as the track stays between reads. New, a file read and the audio
    // track window's clearing all empty it this one way.
    void reset();

    // Slots.
    WaveSlotTable& slots() { return m_slots; }
    const WaveSlotTable& slots() const { return m_slots; }
    // The slot's old wave released, a fresh WaveStruct in it; none for a slot outside 0-31.
    WaveStruct* allocateSlot(int index);
    // Per slot, the length field of the wave carrier last written (0 none).
    int exportedSize(int slot) const;
    void setExportedSize(int slot, int size);

    // The two directions of one wave image. exportWave puts the slot's image into images
    // and makes carrier the in-memory carrier (tag and slot); false for a free slot or a
    // wave without samples. importWave fills the carrier's slot from image; false (slot
    // left free, readProblem set) when the image does not hold up.
    bool exportWave(int slot, WaveImageTable& images, CEvent& carrier);
    bool importWave(const CEvent& carrier, const WaveImageTable::Image& image);

    // Playback.
    void buildPlaybackList();
    const PlaybackList& playbackList() const { return m_playback; }
    // 1 and the message under the cursor, 0 when it is past the end. Does not advance.
    int nextMessage(MidiMessageStruct& message);
    void advancePlayback();
    int playPosition() const { return m_playPosition.load(std::memory_order_relaxed); }
    bool peekMessage(MidiMessageStruct& message) override { return nextMessage(message) != 0; }
    void skipMessage() override { advancePlayback(); }
    void clearPlaybackList();

  private:
    WaveSlotTable m_slots;
    PlaybackList m_playback{100};
    PlaybackList::Cursor m_playCursor{m_playback};
    std::atomic<int> m_playPosition{1};  // moved by the merge thread, read by any
    std::array<int, slotCount> m_exportedSizes{};
    IString m_readProblem;
};
