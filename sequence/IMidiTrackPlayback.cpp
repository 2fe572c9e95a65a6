// The playback list of a MIDI track and the merge thread's walk through it.

#include <algorithm>
#include <cstdint>

#include "sequence/BarArithmetic.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

// Message times are signed 32-bit, so sums are formed in 64 bits and cut to this limit.
constexpr std::uint64_t kMaxMessageTime = INT32_MAX;

// Excludes system messages, the rest status and the meta types, which lie below 0x80.
bool isChannelStatus(std::uint8_t status) {
    return status >= 0x80 && status <= 0xEF;
}

bool isPlayedMeta(std::uint8_t type) {
    return type == kMetaTempo || type == kMetaTimeSignature || type == kMetaKeySignature;
}

// The message of an event, false for events the engine has no use for (texts, System
// Exclusive, the program's own metas).
bool messageOf(const CEvent& event, MidiMessageStruct& message) {
    if (event.kind() == kKindChannel) {
        const std::uint8_t status = event.byteAt(1);
        if (!isChannelStatus(status)) return false;
        message.status = status;
        message.data1 = event.byteAt(2);
        // Messages with one data byte, such as a program change, get a fixed 0 here.
        message.data2 = dataByteCount(status) == 2 ? event.byteAt(3) : 0;
        return true;
    }
    if (event.kind() == kKindMeta && isPlayedMeta(event.byteAt(1))) {
        const std::size_t data = event.metaDataPosition();
        if (data == 0) return false;
        // The meta type takes the place of the status. As it is no channel status, mute and volume
        // leave it alone, and a muted track still delivers its tempo and meter.
        message.status = event.byteAt(1);
        // Up to three data bytes are carried: a tempo of 500000 microseconds per quarter note
        // travels as 07, A1 and 20 in hexadecimal.
        message.data1 = event.byteAt(data);
        message.data2 = event.byteAt(data + 1);
        message.data3 = event.byteAt(data + 2);
        return true;
    }
    return false;
}

std::uint8_t scaledVelocity(std::uint8_t velocity, int volume) {
    const long scaled = static_cast<long>(velocity) * std::max(volume, 0) / 100;
    // The lower limit of 1 keeps a quiet note from turning into a note-off: velocity 1 at 50
    // percent would come to 0. At the top, 127 at 150 percent gives 190 and is cut to 127. Even
    // volume 0 leaves velocity 1.
    return static_cast<std::uint8_t>(std::clamp(scaled, 1L, 127L));
}

}  // namespace

void IMidiTrack::buildPlaybackList() {
    m_playback.removeAll();
    // The instance is copied into each message, so a change of port reaches the list only when it
    // is built again. Mute and volume are applied while playing and need no rebuilding.
    const std::uint32_t instance = portInstance();
    std::int64_t total = 0;
    for (const CEvent& event : m_events) {
        // Must come before events are skipped, because the delta of a text or System Exclusive
        // event still counts.
        total = isAbsolute() ? event.time() : total + event.time();
        MidiMessageStruct message;
        if (!messageOf(event, message)) continue;
        message.instance = instance;
        message.time =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(total, 0, kMaxMessageTime));
        message.track = trackNumber();
        m_playback.addAsLast(message);
    }
}

// Looks without moving on: until skipMessage is called, the same message comes back. The one step
// it takes itself is to start the next pass once the list has run out.
int IMidiTrack::nextMessage(MidiMessageStruct& message) {
    std::size_t position = m_playPosition.load(std::memory_order_acquire);
    const std::size_t count = m_playback.numberOfElements();
    if (position > count) {
        const int done = m_loopsDone.load(std::memory_order_relaxed);
        // The loop count is the number of repeats, so 2 means three passes. The test for an empty
        // list also protects the access to position 1 below.
        if (count == 0 || m_loopLength == 0 || done >= m_loopCount) return 0;
        // The next pass follows on after the loop's bars, so times never run backwards.
        m_loopsDone.store(done + 1, std::memory_order_relaxed);
        // With a loop of 7680 ticks, the message at tick 0 comes at 7680 in the second pass and at
        // 15360 in the third.
        m_loopOffset.store(m_loopOffset.load(std::memory_order_relaxed) + m_loopLength,
                           std::memory_order_release);
        position = 1;
        m_playPosition.store(position, std::memory_order_release);
    }
    message = m_playback.elementAtPosition(position);
    const std::uint64_t time =
        static_cast<std::uint64_t>(message.time) + m_loopOffset.load(std::memory_order_acquire);
    message.time = static_cast<std::int32_t>(std::min(time, kMaxMessageTime));
    if (isChannelStatus(message.status)) {
        if (isMuted()) {
            message.status = restStatus;
            message.data1 = message.data2 = message.data3 = 0;
        } else if ((message.status & 0xF0u) == kNoteOn && message.data2 > 0) {
            // A note-on with velocity 0 is not scaled, as the lower limit would raise it to 1 and
            // start a note.
            message.data2 = scaledVelocity(message.data2, volume());
        }
    }
    return 1;
}

void IMidiTrack::skipMessage() {
    const std::size_t position = m_playPosition.load(std::memory_order_acquire);
    // Stops one past the end, the position that nextMessage and checkLoop take as the end of a
    // pass.
    if (position <= m_playback.numberOfElements())
        m_playPosition.store(position + 1, std::memory_order_release);
}

int IMidiTrack::checkLoop(int) const {
    if (playPosition() <= m_playback.numberOfElements()) return 0;
    // The same conditions as in nextMessage, but without starting the pass. The bar passed in is
    // not used.
    const bool passesLeft = m_loopLength > 0 && !m_playback.isEmpty() && loopsDone() < m_loopCount;
    return passesLeft ? 0 : 1;
}

void IMidiTrack::rewind() {
    m_loopsDone.store(0, std::memory_order_relaxed);
    m_loopOffset.store(0, std::memory_order_release);
    m_playPosition.store(1, std::memory_order_release);
    m_cursor.setToFirst();
}

int IMidiTrack::updateLoopEnd() {
    m_loopEndBar = lastBar();
    // The start of the bar after the last one is the length of all bars up to it: four bars of 4/4
    // at 480 ticks per quarter give 7680. A length of 0 turns looping off.
    const std::uint64_t length =
        m_loopEndBar > 0 ? barStartTick(meterMap, m_loopEndBar + 1, sequenceHeader.division) : 0;
    m_loopLength = static_cast<std::uint32_t>(std::min<std::uint64_t>(length, kMaxMessageTime));
    return m_loopEndBar;
}

int IMidiTrack::locate(int bar) {
    if (numberOfEvents() == 0) return -1;
    // The loop length must be current before the target is divided by it. The playback list must
    // already be built, since the search runs on it.
    updateLoopEnd();
    const std::uint64_t target = barStartTick(meterMap, std::max(bar, 1), sequenceHeader.division);
    std::uint64_t loops = 0;
    if (m_loopCount > 0 && m_loopLength > 0)
        loops =
            std::min<std::uint64_t>(target / m_loopLength, static_cast<std::uint64_t>(m_loopCount));
    // The first message of the pass at or after the target; the list is in time order.
    std::size_t low = 1;
    // One past the end stands for no such message, and the search ends there when every time lies
    // before the target.
    std::size_t high = m_playback.numberOfElements() + 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const std::uint64_t time =
            static_cast<std::uint64_t>(m_playback.elementAtPosition(middle).time) +
            loops * m_loopLength;
        if (time < target)
            low = middle + 1;
        else
            high = middle;
    }
    if (low > m_playback.numberOfElements() && loops < static_cast<std::uint64_t>(m_loopCount) &&
        m_loopLength > 0 && !m_playback.isEmpty()) {
        ++loops;  // the target lies after this pass's last message: the next pass begins
        low = 1;
    }
    m_loopsDone.store(static_cast<int>(loops), std::memory_order_relaxed);
    m_loopOffset.store(static_cast<std::uint32_t>(std::min(loops * m_loopLength, kMaxMessageTime)),
                       std::memory_order_release);
    m_playPosition.store(low, std::memory_order_release);
    // On -1 no pass is left and the position is past the end, so playback treats the track as
    // played out.
    return low <= m_playback.numberOfElements() ? 0 : -1;
}
