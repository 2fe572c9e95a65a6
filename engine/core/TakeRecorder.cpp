/*
 * Prepares the tracks for a take and settles them afterwards. For a take that is not audio only,
 * begin puts the record track's events aside and empties it; it also inserts the meter and tempo
 * the conductor lacks and notes in flags which it added. Then either keep turns the recorded
 * messages into track events, or discard undoes begin from the saved list and the flags.
 */
#include "engine/core/TakeRecorder.hpp"

#include "engine/core/EngineConstants.hpp"
#include "sequence/BarArithmetic.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/RunningStatus.hpp"

namespace {
// The time signature event stores its denominator as a power of two, so 8 gives 3; the result
// stops at 6, which stands for 64.
int exponentOf(int denominator) {
    int exponent = 0;
    while (exponent < 6 && (1 << exponent) < denominator) ++exponent;
    return exponent;
}
}  // namespace

CEvent TakeRecorder::meterEvent(int numerator, int denominator) {
    if (!isValidMeter(numerator, denominator)) {
        numerator = kDefaultMeterNumerator;
        denominator = kDefaultMeterDenominator;
    }
    CEvent::Bytes bytes;
    for (int byte : {int(kMetaTimeSignature), 4, numerator & 0xFF, exponentOf(denominator), 24, 8})
        bytes.addAsLast(static_cast<unsigned char>(byte));
    return CEvent(0, static_cast<char>(kKindMeta), bytes);
}

CEvent TakeRecorder::tempoEvent(int tempo) {
    CEvent::Bytes bytes;
    // The tempo goes out high byte first: 500000 becomes 07 A1 20.
    for (int byte : {int(kMetaTempo), 3, (tempo >> 16) & 0xFF, (tempo >> 8) & 0xFF, tempo & 0xFF})
        bytes.addAsLast(static_cast<unsigned char>(byte));
    return CEvent(0, static_cast<char>(kKindMeta), bytes);
}

bool TakeRecorder::insertAtStart(ITrack& conductor, const CEvent& event) {
    // The event is placed by absolute tick, so the track leaves delta form for the insertion and
    // returns to it before its length is computed.
    if (conductor.toAbsoluteTimes() != 0) return false;
    CEvent copy(event);
    const bool inserted = conductor.insertEventAt(copy, 0) >= 0;
    conductor.toDeltaTimes();
    conductor.computeLength();
    return inserted;
}

void TakeRecorder::removeInserted(ITrack& conductor, bool tempo, bool meter) {
    if (conductor.toAbsoluteTimes() != 0) return;
    // Removal goes by event type, so it relies on begin having inserted an event only where its
    // lookup failed.
    if (tempo) conductor.removeEventsByType(kMetaTempo, kKindMeta);
    if (meter) conductor.removeEventsByType(kMetaTimeSignature, kKindMeta);
    conductor.toDeltaTimes();
    conductor.computeLength();
}

void TakeRecorder::begin(ITrack& conductor, ITrack* recordTrack, int tempo, int numerator,
                         int denominator, bool audioOnly) {
    m_insertedTempo = false;
    m_insertedMeter = false;
    m_hasSaved = false;
    m_saved.removeAll();
    if (!audioOnly && recordTrack) {
        // Converted before the copy, because m_saved holds delta times.
        if (recordTrack->isAbsolute()) recordTrack->toDeltaTimes();
        m_saved = recordTrack->events();
        m_hasSaved = true;
        recordTrack->clear();
    }
    int first = 0;
    int second = 0;
    if (conductor.findMetaPair(kMetaTimeSignature, first, second) != 0)
        m_insertedMeter = insertAtStart(conductor, meterEvent(numerator, denominator));
    int bpm = 0;
    if (conductor.findMetaValue(kMetaTempo, bpm) != 0)
        m_insertedTempo = insertAtStart(conductor, tempoEvent(tempo));
}

void TakeRecorder::keep(ITrack* recordTrack, const Take& take) {
    m_hasSaved = false;
    m_saved.removeAll();
    if (!recordTrack) return;
    for (const MidiMessageStruct& message : take) {
        CEvent event;
        // A fresh status for each message keeps its conversion independent of the one before.
        RunningStatus status;
        if (event.setFromMessage(message, status) <= 1) continue;  // not a channel message
        recordTrack->appendEvent(event);
    }
    recordTrack->computeLength();
}

void TakeRecorder::discard(ITrack& conductor, ITrack* recordTrack) {
    if (m_insertedTempo || m_insertedMeter)
        removeInserted(conductor, m_insertedTempo, m_insertedMeter);
    // The flag tells an empty saved list from none: a track that was empty is emptied again, while
    // after an audio take it is left alone.
    if (recordTrack && m_hasSaved) {
        recordTrack->clear();
        for (const CEvent& event : m_saved) recordTrack->appendEvent(event);
        recordTrack->computeLength();
    }
    m_hasSaved = false;
    m_saved.removeAll();
}

bool TakeRecorder::passesGate(const MidiMessageStruct& message, int recordChannel,
                              std::uint32_t recordStart) {
    if (recordStart == kNoRecordStart || recordChannel < 0 || recordChannel > 15) return false;
    if (!isChannelMessage(message.status) || (message.status & 0x0F) != recordChannel) return false;
    // The signed difference keeps the order right across the 32-bit wrap: time 5 against a start
    // of 0xFFFFFFF0 gives 21 and passes.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(message.time) - recordStart) >= 0;
}
