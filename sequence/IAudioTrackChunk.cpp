// Reading and writing the audio chunk "KAud" and the wave images of its carriers. A chunk
// is taken apart in full before the track changes; it is coded in memory first, so its
// length field is the exact number of bytes that follow it, images included once each.

#include <istream>
#include <ostream>
#include <vector>

#include "engine/wave/WaveFileLoader.hpp"
#include "sequence/ChunkStream.hpp"
#include "sequence/IAudioTrack.hpp"
#include "sequence/IAudioTrackWaveImage.hpp"
#include "sequence/MidiEventReader.hpp"
#include "sequence/MidiEventWriter.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/ProgramMetaEvents.hpp"
#include "sequence/SequenceGlobals.hpp"
#include "sequence/VarLen.hpp"

namespace {

// Builds the in-memory carrier: meta type, length, four tag bytes, slot. The image is not in it;
// it travels in a WaveImageTable under the same slot number, and write hands that table to the
// MidiEventWriter.
CEvent carrierEvent(int slot) {
    CEvent event;
    event.setKind(kKindMeta);
    event.bytes().addAsLast(kMetaSequencerSpecific);
    appendVarLen(event.bytes(), kWaveCarrierHeadLength);
    for (int i = 0; i < 4; ++i)
        event.bytes().addAsLast(static_cast<unsigned char>(kWaveCarrierTag[i]));
    event.bytes().addAsLast(static_cast<unsigned char>(slot));
    return event;
}

// A meta event of type and length 0. write sends it after the track's events, and read stops at
// one without storing it.
CEvent endOfTrack() {
    CEvent event;
    event.setKind(kKindMeta);
    event.bytes().addAsLast(kMetaEndOfTrack);
    event.bytes().addAsLast(0);
    return event;
}

bool isWaveEvent(const CEvent& event) {
    return hasProgramTag(event, kWaveCarrierTag);
}

}  // namespace

// Works in two phases: the chunk is decoded into local lists, then the track is emptied and
// refilled. A wrong header therefore returns -1 with events, slots and playback list as they were.
// Trouble inside the event data is no failure here: the events decoded before it are kept, the
// result is 0 and readProblem holds the text.
int IAudioTrack::read(std::istream& in) {
    ChunkHeaderStruct header;
    if (!readChunkHeader(in, header)) {
        m_readProblem = "no audio chunk follows";
        return -1;
    }
    if (header.id != kAudioChunkId) {
        unreadChunkHeader(in);
        m_readProblem = IString::format("the chunk \"%s\" is no audio chunk", header.id.c_str());
        return -1;
    }
    // A length beyond the stream ends at the stream's end.
    const ChunkBytes data = readChunkData(in, header.length);
    IString problem;
    EventList events;
    EventList sysEx;
    WaveImageTable images;
    MidiEventReader reader(data.data(), data.size(), &images);
    CEvent event;
    MidiEventReader::Result result;
    while ((result = reader.read(event)) == MidiEventReader::Result::event) {
        if (event.kind() == kKindMeta && event.byteAt(1) == kMetaEndOfTrack) break;
        if (event.kind() == kKindSysExF0) {
            sysEx.addAsLast(event);
            // The message leaves the track but its delta must not, or the later events would move
            // earlier: a sysex at delta 10 before an event at delta 20 leaves that event at 30.
            reader.carryDelta(static_cast<std::uint32_t>(event.time()));
            continue;
        }
        events.addAsLast(event);
    }
    if (!reader.problem().isEmpty()) problem = reader.problem();

    m_slots.releaseAll();
    m_exportedSizes.fill(0);
    clearPlaybackList();
    for (const CEvent& sysExEvent : sysEx) globalSysExList.addAsLast(sysExEvent);
    m_events = std::move(events);
    m_cursor.invalidate();
    m_absolute = 0;
    // Set before the imports, since a failing importWave writes its own text over it; with several
    // failures the last one stays.
    m_readProblem = problem;
    for (const CEvent& carrier : m_events) {
        const int slot = waveCarrierSlot(carrier);
        if (!WaveSlotTable::isValidSlot(slot) || !images.image(slot)) continue;
        importWave(carrier, images.take(slot));
    }
    if (m_readProblem.isEmpty()) m_readProblem = problem;
    computeLength();
    return 0;
}

bool IAudioTrack::importWave(const CEvent& carrier, const WaveImageTable::Image& image) {
    const int slot = waveCarrierSlot(carrier);
    if (!WaveSlotTable::isValidSlot(slot)) {
        m_readProblem =
            IString::format("a wave carrier names slot %d, beyond the %d slots", slot, slotCount);
        return false;
    }
    WaveImageStruct decoded;
    IString problem;
    if (!decodeWaveImage(image, decoded, problem)) {
        m_readProblem = IString::format("slot %d: %s; the wave is left out", slot, problem.c_str());
        return false;
    }
    // Only now is the slot touched, so an image that fails to decode leaves it as it was. The slot
    // number was checked above, so allocateSlot has a WaveStruct to return.
    WaveStruct* wave = allocateSlot(slot);
    const bool wide = decoded.bitsPerSample == 16;
    const bool stereo = decoded.channels == 2;
    const std::uint16_t flags =
        static_cast<std::uint16_t>((wide ? sampleFlag16Bit : 0) | (stereo ? sampleFlagStereo : 0));
    wave->left->setFileName(decoded.fileName);
    if (!stereo) {
        wave->left->takeSamples(decoded.samples.data(),
                                static_cast<std::uint32_t>(decoded.samples.size()), decoded.rate,
                                flags, IWaveSound::panMiddle);
        return true;
    }
    std::vector<unsigned char> left, right;
    // The split goes by whole samples, 2 bytes wide at 16 bits and otherwise 1: the frames L0 R0
    // L1 R1 become L0 L1 and R0 R1. Each side is then a sound of its own, panned to its side.
    splitStereoFrames(decoded.samples.data(), decoded.samples.size(), wide ? 2 : 1, left, right);
    wave->right = std::make_unique<IWaveSound>();
    wave->right->setFileName(decoded.fileName);
    wave->left->takeSamples(left.data(), static_cast<std::uint32_t>(left.size()), decoded.rate,
                            flags, IWaveSound::panLeft);
    wave->right->takeSamples(right.data(), static_cast<std::uint32_t>(right.size()), decoded.rate,
                             flags, IWaveSound::panRight);
    return true;
}

bool IAudioTrack::exportWave(int slot, WaveImageTable& images, CEvent& carrier) {
    const WaveStruct* wave = m_slots.wave(slot);
    if (!wave) return false;
    WaveImageTable::Image image = encodeWaveImage(*wave);
    if (image.empty()) return false;
    // The size must be read before image is moved into the table below.
    m_exportedSizes[slot] = static_cast<int>(kWaveCarrierHeadLength + image.size());
    images.put(slot, std::move(image));
    carrier = carrierEvent(slot);
    return true;
}

// Rewrites the track as well as the stream: m_events is replaced by the kept events with fresh
// carriers in front, and it stays replaced when the writing fails. A wave is written only when
// some wave event of the track names its slot; a filled slot that no event names is left out.
int IAudioTrack::write(std::ostream& out) {
    // Wave events (names from the window, carriers from a file or an earlier write) leave
    // the track; each slot that holds a wave gets one carrier at the front, in the order found.
    std::vector<int> slots;
    EventList kept;
    long long carried = 0;
    for (const CEvent& event : m_events) {
        if (!isWaveEvent(event)) {
            CEvent keep = event;
            // In delta form the time of removed events passes to the next kept one: removed deltas
            // 10 and 5 before a delta of 20 give 35, capped at kMaxEventTime. Absolute times need
            // no such repair.
            if (!isAbsolute() && carried) {
                keep.setTime(
                    static_cast<int>(std::min<long long>(carried + event.time(), kMaxEventTime)));
                carried = 0;
            }
            kept.addAsLast(keep);
            continue;
        }
        if (!isAbsolute()) carried += event.time();
        const int slot = waveCarrierSlot(event);
        bool noted = false;
        for (int found : slots) noted = noted || found == slot;
        if (WaveSlotTable::isValidSlot(slot) && !noted) slots.push_back(slot);
    }
    m_exportedSizes.fill(0);
    WaveImageTable images;
    // In the order found, so a chunk read back and written again comes out the same.
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
        CEvent carrier;
        // addAsFirst turns the order round, so the walk runs backwards: slots found as 3, 7 go in
        // as 7, then 3, and stand as 3, 7.
        if (exportWave(*slot, images, carrier)) kept.addAsFirst(carrier);
    }
    m_events = std::move(kept);
    m_cursor.invalidate();

    MidiEventWriter writer(&images);
    writer.writeAll(m_events, isAbsolute());
    writer.write(endOfTrack());
    const std::vector<unsigned char> data = writer.take();
    // A length of -1 marks data too long for a chunk; writeChunk refuses it by the same limit and
    // writes nothing.
    m_TrackLength = data.size() > kMaxChunkLength ? -1 : static_cast<int>(data.size());
    return writeChunk(out, kAudioChunkId, data) ? 0 : -1;
}
