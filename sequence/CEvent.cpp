/*
 * Builds, compares and transposes events kept as a list of bytes with positions counted from 1.
 * Live messages enter through setFromMessage(), which shares a RunningStatus with its caller from
 * one message to the next. transpose() picks by kind between a key signature and a note, and both
 * rewrite a single byte in place after checking the length.
 */
#include "sequence/CEvent.hpp"

CEvent::CEvent(const int& time, const char& kind, const Bytes& bytes)
    : m_bytes(bytes), m_time(time), m_kind(static_cast<unsigned char>(kind)) {}

CEvent& CEvent::operator=(const CEvent& other) {
    if (this != &other) {
        m_bytes = other.m_bytes;
        m_time = other.m_time;
        m_kind = other.m_kind;
    }
    return *this;
}

bool CEvent::operator==(const CEvent& other) const {
    if (this == &other) return true;
    if (m_time != other.m_time || m_kind != other.m_kind) return false;
    // Equal lengths must be settled first, since the loop indexes both lists by this event's
    // count.
    if (numberOfBytes() != other.numberOfBytes()) return false;
    for (std::size_t i = 1; i <= numberOfBytes(); ++i)
        if (m_bytes.elementAtPosition(i) != other.m_bytes.elementAtPosition(i)) return false;
    return true;
}

// Length bytes with the high bit set have another after them, up to four in all (positions 2 to
// 5). Bytes 01 81 00 give 4. With no data the result is one past the last byte.
std::size_t CEvent::metaDataPosition() const {
    if (m_kind != kKindMeta) return 0;
    std::size_t position = 2;
    while (position <= numberOfBytes() && position <= 5) {
        if ((m_bytes.elementAtPosition(position) & 0x80u) == 0) return position + 1;
        ++position;
    }
    return 0;
}

void CEvent::clear() {
    m_bytes.removeAll();
    m_time = 0;
    m_kind = kKindEmpty;
}

int CEvent::setFromMessage(const MidiMessageStruct& message, RunningStatus& runningStatus) {
    const std::uint8_t first = message.status;
    if (first & 0x80u) {
        runningStatus.status = first;
        runningStatus.used = false;
    } else {
        runningStatus.used = true;
    }
    // The status kept for later messages is already replaced here, even if this message is then
    // refused.
    const int count = dataByteCount(runningStatus.status);
    if (count == 0) return 1;

    // Under running status the status position already holds the first data byte.
    const std::uint8_t data[3] = {message.status, message.data1, message.data2};
    // With running status 0x90, a message starting 3C 40 is read from index 0, stored as 90 3C 40
    // and returns 2; with its own status it returns 3.
    const int firstData = runningStatus.used ? 0 : 1;
    for (int i = 0; i < count; ++i)
        if (data[firstData + i] & 0x80u) return 1;  // no status byte may hide in the data

    m_time = message.time;
    m_kind = kKindChannel;
    m_bytes.addAsLast(runningStatus.status);
    for (int i = 0; i < count; ++i) m_bytes.addAsLast(data[firstData + i]);
    return runningStatus.used ? count : count + 1;
}

void CEvent::setChannel(int channel) {
    if (m_kind != kKindChannel || numberOfBytes() == 0 || channel < 0 || channel > 15) return;
    unsigned char& status = m_bytes.elementAtPosition(1);
    status = static_cast<unsigned char>((status & 0xF0u) + channel);
}

void CEvent::transpose(int semitones) {
    if (m_kind == kKindMeta && byteAt(1) == kMetaKeySignature)
        transposeKeySignature(semitones);
    else if (m_kind == kKindChannel)
        transposeNote(semitones);
}

void CEvent::transposeKeySignature(int semitones) {
    if (numberOfBytes() < 3) return;
    // The key is a signed count of sharps, flats being negative: 0xFD is -3.
    int key = static_cast<signed char>(byteAt(3));
    // Keys the circle holds under another name: six flats as six sharps, seven sharps as
    // five flats (C sharp = D flat), seven flats as five sharps (C flat = B).
    if (key == -6) key = 6;
    if (key == 7) key = -5;
    if (key == -7) key = 5;
    int index = -1;
    for (int i = 0; i < 12; ++i)
        if (kKeyCircle[i] == key) index = i;
    if (index < 0) return;  // no key signature value at all
    // The second % is needed because % keeps the sign: index 1 moved by -3 gives -2, then 10.
    const int shifted = ((index + semitones) % 12 + 12) % 12;
    m_bytes.elementAtPosition(3) = static_cast<unsigned char>(kKeyCircle[shifted]);
}

void CEvent::transposeNote(int semitones) {
    const std::uint8_t type = byteAt(1) & 0xF0u;
    if ((type != kNoteOff && type != kNoteOn) || numberOfBytes() < 2) return;
    // A note leaving 0-127 folds back by octaves, keeping its pitch class: 125 + 5 = 130 becomes
    // 118. A note on and its note off fold alike, so they still match.
    int note = byteAt(2) + semitones;
    while (note < 0) note += 12;
    while (note > 127) note -= 12;
    m_bytes.elementAtPosition(2) = static_cast<unsigned char>(note);
}
