// Recording a take: its start, its end and the question whether to keep it.

#include "engine/recorder/IAudioRecorderControl.hpp"
#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/transport/TransportTexts.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "sequence/IMidiTrack.hpp"

void IMidiTimerServices::record() {
    if (m_recording) return;
    if (m_playing) stop();
    // Comes before the take begins, because it sets m_numerator and m_denominator to the meter of
    // bar 1, which the take is given.
    rewind();
    // Remembered for the whole take: stopRecording() disarms the engine before it has to know
    // which kind of take this was.
    m_audioOnlyTake = m_engine->isAudioRecordArmed();
    if (ITrack* track = conductor())
        m_take.begin(*track, m_audioOnlyTake ? nullptr : m_recordTrack, m_engine->tempo(),
                     m_numerator, m_denominator, m_audioOnlyTake);
    m_engine->setCountOffBeats(m_countOffOnRecord ? m_countOffBeats : 0);
    m_engine->start(true);
    m_recording = true;
}

void IMidiTimerServices::stopRecording() {
    if (!m_recording) return;
    // Halted first, so that the take list no longer grows while it is read and emptied below.
    m_engine->halt();
    allNotesOff();
    if (m_engine->isAudioRecordArmed()) {
        m_engine->armAudioRecord(false);
        if (m_audioRecorder) {
            m_audioRecorder->stopRecording();
            m_audioRecorder->saveTake();
        }
    }
    // When m_playing is false this only clears the stop request.
    stop();
    IMidiEngine::MessageList& take = m_engine->takeList();
    if (m_audioOnlyTake) {
        take.removeAll();
        m_recording = false;
        return;
    }
    // m_recording stays true while the question is open, which makes record() and playFrom()
    // return at once until the take is settled.
    IMessageBox box(m_owner);
    box.setTitle(kTransportBoxTitle);
    const IMessageBox::Response answer =
        box.show(kKeepTakeQuestion,
                 IMessageBox::yesNoButton | IMessageBox::queryIcon | IMessageBox::moveable);
    ITrack* track = conductor();
    // Only an explicit No discards; any other response keeps the take.
    if (answer == IMessageBox::no) {
        take.removeAll();
        if (track) m_take.discard(*track, m_recordTrack);
    } else {
        // The take list is passed on before it is emptied, as keep() works from its contents.
        m_take.keep(m_recordTrack, take);
        take.removeAll();
        if (m_engine->inputCount() > 0) m_openEnded = false;
    }
    if (IMidiTrack* first = m_sequence && m_sequence->numberOfElements() > 0
                                ? m_sequence->elementAtPosition(1)
                                : nullptr)
        first->buildPlaybackList();
    if (m_recordTrack) {
        // The track may have gained or lost events, so its length and playback list are made again
        // before it is rewound.
        m_recordTrack->computeLength();
        m_recordTrack->buildPlaybackList();
        m_recordTrack->rewind();
    }
    m_recording = false;
}

// A tempo set while a take runs goes into the conductor track at the song's tick.
void IMidiTimerServices::insertRecordedTempo(int tempo) {
    ITrack* track = conductor();
    // Gives up when the track cannot be switched to absolute times, since the insertion below
    // works with an absolute tick.
    if (!track || track->toAbsoluteTimes() != 0) return;
    CEvent event = TakeRecorder::tempoEvent(tempo);
    const std::uint64_t tick = m_engine->songTick();
    // The tick is 64 bits wide but the insertion takes an int, so larger values are held at the
    // greatest int.
    track->insertEventAt(event, static_cast<int>(tick > 0x7FFFFFFF ? 0x7FFFFFFF : tick));
    track->toDeltaTimes();
    track->computeLength();
}
