// The meta events and settings that a track carries at its front or finds in its events.

#include "sequence/BarArithmetic.hpp"
#include "sequence/Mtrack.hpp"
#include "sequence/VarLen.hpp"

namespace {

// The pointer leads into the list itself and holds only while the list is not changed.
const CEvent* firstMeta(const ITrack::EventList& events, int type) {
    for (const CEvent& event : events)
        if (event.kind() == kKindMeta && event.byteAt(1) == type) return &event;
    return nullptr;
}

}  // namespace

// Codes the type, the length and then the text. Each call puts its event first, so of several
// inserted events the last one stands at the front.
int ITrack::insertMetaAtFront(unsigned char type, const IString& text) {
    // The length is written as a variable-length quantity, which holds no more than 28 bits.
    if (text.length() > static_cast<std::size_t>(kMaxEventTime)) return -1;
    CEvent event;
    event.setKind(kKindMeta);
    event.bytes().addAsLast(type);
    appendVarLen(event.bytes(), static_cast<unsigned>(text.length()));
    for (char c : text.str()) event.bytes().addAsLast(static_cast<unsigned char>(c));
    m_events.addAsFirst(event);
    // The track length is kept in step by the event's coded size, without counting the whole track
    // again.
    m_TrackLength += codedSize(event);
    return 0;
}

int ITrack::insertCopyright(const IString& text) {
    return insertMetaAtFront(kMetaCopyright, text);
}

int ITrack::insertComments(const IString& text) {
    return insertMetaAtFront(kMetaText, text);
}

// A flat key is stored as a signed byte in two's complement: -3 becomes 0xFD, which findMetaPair
// turns back into -3.
int ITrack::insertKeySignature(int key, int minor) {
    if (key < -7 || key > 7 || (minor != 0 && minor != 1)) return -1;
    CEvent event;
    event.setKind(kKindMeta);
    for (int byte : {int{kMetaKeySignature}, 0x02, key, minor})
        event.bytes().addAsLast(static_cast<unsigned char>(byte));
    m_events.addAsFirst(event);
    m_TrackLength += codedSize(event);
    return 0;
}

// Gives the value of the first bank select in the list, whatever its time; later ones are not
// looked at.
int ITrack::bank() const {
    for (const CEvent& event : m_events) {
        if (event.kind() == kKindChannel && (event.byteAt(1) & 0xF0) == kControlChange &&
            event.numberOfBytes() >= 3 && event.byteAt(2) == kBankSelectController)
            return event.byteAt(3);
    }
    return -1;
}

int ITrack::program() const {
    for (const CEvent& event : m_events) {
        if (event.kind() == kKindChannel && (event.byteAt(1) & 0xF0) == kProgramChange &&
            event.numberOfBytes() >= 2)
            return event.byteAt(2);
    }
    return -1;
}

// Gives numerator and denominator, or key and mode, of the first event of the type. On -1 both
// results stay unchanged, and a malformed first event is not passed over for a later one.
int ITrack::findMetaPair(int type, int& first, int& second) const {
    if (type != kMetaTimeSignature && type != kMetaKeySignature) return -1;
    const CEvent* event = firstMeta(m_events, type);
    if (!event || event->numberOfBytes() < 4) return -1;
    if (type == kMetaTimeSignature) {
        // The file stores a power of two, so a byte of 3 means eighths; 0 from the conversion
        // marks an exponent that cannot be used.
        const int denominator = denominatorFromExponent(event->byteAt(4));
        if (denominator == 0) return -1;
        first = event->byteAt(3);
        second = denominator;
    } else {
        const int key = static_cast<signed char>(event->byteAt(3));
        if (key < -7 || key > 7) return -1;
        first = key;
        second = event->byteAt(4);
    }
    return 0;
}

int ITrack::findMetaValue(int type, int& value) const {
    if (type != kMetaTempo) return -1;
    const CEvent* event = firstMeta(m_events, type);
    if (!event || event->numberOfBytes() < 5) return -1;
    // Three bytes, high byte first, give microseconds per quarter note: 07 A1 20 is 500000.
    const int tempo = (event->byteAt(3) << 16) | (event->byteAt(4) << 8) | event->byteAt(5);
    if (tempo == 0) return -1;
    // Whole beats per minute, rounded down: 500000 gives 120 and 700000 gives 85. The test for 0
    // above guards this division.
    value = 60000000 / tempo;
    return 0;
}
