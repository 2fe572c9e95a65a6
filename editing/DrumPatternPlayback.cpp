/*
 * Lends the sequence a rescaled copy of the pattern for playing and takes it back afterwards. The
 * copy doubles as the active flag: a second begin() and an end() without a begin() do nothing.
 */
#include "editing/DrumPatternPlayback.hpp"

#include "editing/DrumFill.hpp"
#include "sequence/IMidiTrack.hpp"

DrumPatternPlayback::~DrumPatternPlayback() {
    end();
}

void DrumPatternPlayback::begin(const IMidiTrack& pattern, unsigned patternDivision,
                                unsigned sequenceDivision, TrackMidiPorts* wrapper) {
    if (m_copy) return;
    for (std::size_t i = 1; i <= m_sequence.numberOfElements(); ++i) {
        IMidiTrack* track = m_sequence.elementAtPosition(i);
        // Saved before muting, or restoreMute() would bring back the mute set here.
        track->saveMute();
        track->setMute(1);
    }
    m_copy = std::make_unique<IMidiTrack>(static_cast<int>(m_sequence.numberOfElements()) + 1,
                                          nullptr, wrapper);
    m_copy->markGridless();
    m_copy->toAbsoluteTimes();
    m_copy->setPort(pattern.port());
    for (const CEvent& event : pattern.events()) {
        CEvent copy = event;
        copy.setTime(static_cast<int>(scaledTick(static_cast<std::uint64_t>(event.time()),
                                                 patternDivision, sequenceDivision)));
        m_copy->appendEvent(copy);
    }
    m_sequence.addAsLast(m_copy.get());
}

void DrumPatternPlayback::end() {
    if (!m_copy) return;
    // The copy leaves first, so the restore loop meets only tracks whose mute was saved, and the
    // sequence holds no pointer to it once it is destroyed.
    for (std::size_t i = m_sequence.numberOfElements(); i >= 1; --i)
        if (m_sequence.elementAtPosition(i) == m_copy.get()) {
            m_sequence.removeAtPosition(i);
            break;
        }
    for (std::size_t i = 1; i <= m_sequence.numberOfElements(); ++i)
        m_sequence.elementAtPosition(i)->restoreMute();
    m_copy.reset();
}
