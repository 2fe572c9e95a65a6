#pragma once
// One event of a track: its bytes much as a Standard MIDI File holds them (status or meta
// type first; a meta event keeps its length field, not the leading 0xFF), a time in ticks
// (delta or absolute, as the owning list says) and a kind that says how to read the bytes.

#include <cstdint>
#include <type_traits>

#include "platform/base/ISequence.hpp"
#include "platform/base/IString.hpp"
#include "sequence/MidiMessageStruct.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/RunningStatus.hpp"

class CEvent {
  public:
    using Bytes = ILinkedSequence<unsigned char>;
    // No part points into the event, so a track's list moves events by their bytes.
    using triviallyRelocatable = std::true_type;

    // Construction and copying.
    CEvent() = default;
    CEvent(const int& time, const char& kind, const Bytes& bytes);
    CEvent(const CEvent& other) = default;
    CEvent(CEvent&& other) noexcept = default;
    CEvent& operator=(const CEvent& other);
    CEvent& operator=(CEvent&& other) noexcept = default;
    ~CEvent() = default;

    bool operator==(const CEvent& other) const;
    bool operator!=(const CEvent& other) const { return !(*this == other); }

    // Accessors.
    int time() const { return m_time; }
    void setTime(int time) { m_time = time; }
    unsigned char kind() const { return m_kind; }
    void setKind(unsigned char kind) { m_kind = kind; }
    std::size_t numberOfBytes() const { return m_bytes.numberOfElements(); }
    Bytes& bytes() { return m_bytes; }
    const Bytes& bytes() const { return m_bytes; }
    // The byte at a 1-based position, 0 when the event is shorter.
    unsigned char byteAt(std::size_t position) const {
        return position >= 1 && position <= numberOfBytes() ? m_bytes.elementAtPosition(position)
                                                            : 0;
    }
    // Meta events: the position of the first data byte (after type and length), 0 when the
    // event is no meta event or its length field is cut short.
    std::size_t metaDataPosition() const;

    // Operations.
    void clear();
    // Makes this the channel message of status and its count data bytes (1 or 2).
    void setChannelMessage(int time, unsigned char status, const unsigned char* data,
                           std::size_t count) {
        m_bytes.removeAll();
        m_bytes.addAsLast(status);
        m_bytes.addAsLast(data, count);
        m_time = time;
        m_kind = kKindChannel;
    }
    // Appends the channel message of one real-time message, tracking the caller's running
    // status; returns the message bytes used (1 when nothing was built). The caller passes
    // a fresh or cleared event.
    int setFromMessage(const MidiMessageStruct& message, RunningStatus& runningStatus);
    // Channel messages only; a channel outside 0-15 changes nothing.
    void setChannel(int channel);
    void transpose(int semitones);
    // The texts of one row of the event list and the scrap viewer; appends to dataText,
    // replaces the others it sets.
    void describe(int, IString& timeText, IString& countText, IString& typeText,
                  IString& channelText, IString& dataText) const;

  private:
    void transposeKeySignature(int semitones);
    void transposeNote(int semitones);

    Bytes m_bytes;
    std::int32_t m_time = 0;
    unsigned char m_kind = kKindEmpty;
};

// A 3-byte channel message must fit inside the event, with no heap block of its own.
static_assert(sizeof(CEvent) <= 24, "CEvent grew beyond 24 bytes");

// Two upper-case hexadecimal digits: 0 gives "00", 144 gives "90".
IString hexText(unsigned char byte);
