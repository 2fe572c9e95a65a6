// Construction, the engine's notices and the displays of the transport.

#include "engine/transport/IMidiTimerServices.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "engine/core/ConductorMap.hpp"
#include "engine/core/EngineConstants.hpp"
#include "engine/core/MetronomeWaveClick.hpp"
#include "engine/transport/TransportTexts.hpp"
#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/ui/IEntryField.hpp"
#include "sequence/BarArithmetic.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {
std::atomic<IMidiTimerServices*> theTransport{nullptr};  // set and cleared on the GUI thread
constexpr unsigned long kElapsedTickMs = 100;
}  // namespace

// The engine exists before the setters below, which pass their values on to it; its interval of 1
// holds only until the default is set. The transport becomes visible through current() last, when
// it is complete.
IMidiTimerServices::IMidiTimerServices(TrackSequence* sequence, IRealTimeMidi* wrapper,
                                       IWindow* owner)
    : IObjectWindow(0, owner),
      m_sequence(sequence),
      m_wrapper(wrapper),
      m_owner(owner),
      m_engine(std::make_unique<IMidiEngine>(wrapper, 1)),
      m_positionText(kInitialPositionText),
      m_elapsedText(kInitialElapsedText) {
    m_engine->setNotifier(this);
    m_engine->setSequence(sequence);
    setMeter(4, 4);
    setTempo(120);
    setTimerInterval(kDefaultIntervalMs);
    handleEventsFor(this);
    theTransport.store(this);
}

// Takes things down in the order of their dependencies: events first, then playing and recording,
// then the engine's pointers back to this object. The engine goes before the wave click because it
// holds a plain pointer to it.
IMidiTimerServices::~IMidiTimerServices() {
    stopHandlingEventsFor(this);
    stop();
    stopRecording();
    m_engine->setNotifier(nullptr);
    m_engine->setWaveClick(nullptr);
    m_engine.reset();
    m_waveClick.reset();
    IMidiTimerServices* self = this;
    // Clears the global only if it still names this object, so a transport created later stays
    // registered.
    theTransport.compare_exchange_strong(self, nullptr);
}

IMidiTimerServices* IMidiTimerServices::current() {
    return theTransport.load();
}

// Called from the engine's timer thread through the notifier. The notice becomes a window event
// handled in command(), so the transport's own state is not touched here.
void IMidiTimerServices::post(int commandId) {
    postEvent(IWindow::command, IEventData(static_cast<unsigned long>(commandId)));
}

// Null and repeated windows are ignored, so a target gets each notice once.
void IMidiTimerServices::addNotifyTarget(IWindow* window) {
    if (window && std::find(m_targets.begin(), m_targets.end(), window) == m_targets.end())
        m_targets.push_back(window);
}

void IMidiTimerServices::removeNotifyTarget(IWindow* window) {
    m_targets.erase(std::remove(m_targets.begin(), m_targets.end(), window), m_targets.end());
}

void IMidiTimerServices::postToOwner(int commandId) {
    if (m_owner)
        m_owner->postEvent(IWindow::command, IEventData(static_cast<unsigned long>(commandId)));
}

bool IMidiTimerServices::command(ICommandEvent& event) {
    const int id = static_cast<int>(event.commandId());
    switch (id) {
        case kNotifySixteenth:
            advanceClock();
            break;
        case kNotifyEndOfData:
            // Only asks for a stop; barEnded() carries it out at the bar line. An open-ended
            // recording goes on past the end of the data.
            if (!(m_recording && m_openEnded)) m_stopRequested = true;
            break;
        case kNotifyTempo:
            postToOwner(kNotifyTempo);
            break;
        case kNotifyMeter:
            m_numerator = m_engine->numerator();
            m_denominator = m_engine->denominator();
            postToOwner(kNotifyMeter);
            break;
        case kNotifyLoopDrained:
            m_rewindAtBarEnd = true;
            break;
        default:
            // Other commands end here and are not passed on to the targets.
            return true;
    }
    // Copied first: a target may unregister itself while it handles the notice.
    const std::vector<IWindow*> targets = m_targets;
    for (IWindow* target : targets)
        target->postEvent(IWindow::command, IEventData(static_cast<unsigned long>(id)));
    return true;
}

// True when the transport stopped or rewound at this bar end.
bool IMidiTimerServices::barEnded() {
    // A rewind goes before a stop: the loop starts over and a pending stop request is left for a
    // later bar end.
    if (m_rewindAtBarEnd) {
        m_rewindAtBarEnd = false;
        rewind();
        return true;
    }
    // A result of 0 means a track still has looping to do, which cancels the stop for this bar.
    if (loopCheck() == 0) m_stopRequested = false;
    if (!m_stopRequested) return false;
    m_stopRequested = false;
    postToOwner(kNotifyEndOfData);
    stop();
    stopRecording();
    return true;  // the display keeps the last beat of the bar
}

void IMidiTimerServices::advanceClock() {
    if (!m_playing && !m_recording) return;  // a late notice after a stop
    const PositionStruct position = m_engine->position();
    // m_bar still names the bar just finished, because showPosition() updates it afterwards;
    // loopCheck() relies on that. With m_bar at 4, the first notice from bar 5 ends bar 4.
    if (position.bar > m_bar && barEnded()) return;
    showPosition(position);
}

void IMidiTimerServices::showPosition(const PositionStruct& position) {
    m_bar = position.bar;
    m_beat = position.beat;
    m_tick = position.tick;
    m_positionText = ::positionText(position);
    if (m_positionDisplay) m_positionDisplay->setText(IString(m_positionText.c_str()));
}

// 3725430 ms gives 1 hour, 62 % 60 = 2 minutes, 3725 % 60 = 5 seconds and 372543 % 100 = 43
// hundredths. Hours wrap at 1000.
void IMidiTimerServices::showElapsed(std::uint64_t ms) {
    char text[40];
    const unsigned long long hours = ms / 3600000;
    std::snprintf(text, sizeof text, kElapsedFormat, static_cast<int>(hours % 1000),
                  static_cast<int>(ms / 60000 % 60), static_cast<int>(ms / 1000 % 60),
                  static_cast<int>(ms / 10 % 100));
    m_elapsedText = text;
    if (m_timeDisplay) m_timeDisplay->setText(IString(m_elapsedText.c_str()));
}

// The MIDI clock's time played since the start position, so the display cannot drift.
std::uint64_t IMidiTimerServices::elapsedNow() const {
    if (!m_clockRuns) return m_elapsedBaseMs;
    const std::int64_t played = rtmidiClock().value() - m_clockStartMs;
    // A negative difference counts as 0, since it would turn into a huge number in the unsigned
    // sum.
    return m_elapsedBaseMs + static_cast<std::uint64_t>(played > 0 ? played : 0);
}

void IMidiTimerServices::startClock() {
    // A second call must not move the start time, or the time played so far would be lost.
    if (m_clockRuns) return;
    m_clockStartMs = rtmidiClock().value();
    m_clockRuns = true;
    m_elapsedTimer.start([this] { elapsedTimeTick(); }, kElapsedTickMs);
}

void IMidiTimerServices::stopClock() {
    if (m_elapsedTimer.isStarted()) m_elapsedTimer.stop();
    if (!m_clockRuns) return;
    // Folded into the base while m_clockRuns is still true; once it is false, elapsedNow() returns
    // the base alone.
    m_elapsedBaseMs = elapsedNow();
    m_clockRuns = false;
}

void IMidiTimerServices::elapsedTimeTick() {
    showElapsed(elapsedNow());
}

void IMidiTimerServices::resetPosition() {
    m_bar = 1;
    m_beat = 1;
    m_tick = 0;
}

void IMidiTimerServices::resetDisplays() {
    m_elapsedBaseMs = 0;
    // A running clock counts on from now; with the old start time, the display would jump back to
    // the time already played.
    if (m_clockRuns) m_clockStartMs = rtmidiClock().value();
    m_positionText = kInitialPositionText;
    m_elapsedText = kInitialElapsedText;
    if (m_positionDisplay) m_positionDisplay->setText(IString(kInitialPositionText));
    if (m_timeDisplay) m_timeDisplay->setText(IString(kInitialElapsedText));
}

// Shows the song time of the bar from the meter map and the conductor's tempos, not the time
// actually spent playing. Bars below 1 count as bar 1, and a running clock goes on from the new
// base.
void IMidiTimerServices::elapsedTimeAtBar(int bar) {
    const int division = m_engine->division();
    const std::uint64_t start =
        barStartTick(meterMap, std::max(bar, 1), static_cast<unsigned>(division));
    m_elapsedBaseMs = ConductorMap(conductor(), division).msAt(start);
    if (m_clockRuns) m_clockStartMs = rtmidiClock().value();
    showElapsed(m_elapsedBaseMs);
}

void IMidiTimerServices::setPositionDisplay(IEntryField* display) {
    m_positionDisplay = display;
}
void IMidiTimerServices::setTimeDisplay(IEntryField* display) {
    m_timeDisplay = display;
}

// The conductor is the first element, at position 1; an empty sequence has none.
ITrack* IMidiTimerServices::conductor() const {
    if (!m_sequence || m_sequence->numberOfElements() == 0) return nullptr;
    return m_sequence->elementAtPosition(1);
}

// Returns 0 as soon as one track's checkLoop() does, so the tracks after it are not asked for this
// bar. Without a sequence the result is 1, which lets a pending stop go ahead.
int IMidiTimerServices::loopCheck() {
    if (!m_sequence) return 1;
    for (std::size_t i = 1; i <= m_sequence->numberOfElements(); ++i) {
        IMidiTrack* track = m_sequence->elementAtPosition(i);
        if (track && track->checkLoop(m_bar) == 0) return 0;
    }
    return 1;
}
