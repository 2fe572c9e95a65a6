/*
 * Turns edits made in the audio window into changes of the track's events, its wave slots and the
 * list of icon objects, and keeps the three consistent. An edit of an object first checks the busy
 * flag and that the object is still held, then changes the track, reports the shifted positions to
 * the bindings and sets the modified flag. New objects are adopted only once their event is in the
 * track. Slots are shared: a copy of a wave object raises the slot's use count, and the release
 * that brings it to zero frees the slot and its name event.
 */
#include "audio/AudioTrackModel.hpp"

#include <algorithm>
#include <cstdlib>

#include "audio/AudioTrackConstants.hpp"
#include "audio/AudioTrackOperations.hpp"
#include "engine/wave/WaveStruct.hpp"
#include "platform/audiodev/AudioDevice.hpp"
#include "sequence/AudioCommands.hpp"
#include "sequence/IAudioTrack.hpp"

namespace {

int iconOfKind(int kind) {
    switch (kind) {
        case audioCommandLoop:
            return kAudioIconLoop;
        case audioCommandReverse:
            return kAudioIconReverse;
        case audioCommandVolume:
            return kAudioIconVolume;
        default:
            return kAudioIconWave;
    }
}

int kindOfLetter(char letter) {
    switch (letter) {
        case kAudioLetterPlay:
            return audioCommandPlay;
        case kAudioLetterLoop:
            return audioCommandLoop;
        case kAudioLetterReverse:
            return audioCommandReverse;
        case kAudioLetterVolume:
            return audioCommandVolume;
        default:
            return -1;
    }
}

// Play events are left out because they need a wave in a slot; they come from addWave, copyObject
// or loadAudioEvents.
bool isInsertableKind(int kind) {
    return kind == audioCommandLoop || kind == audioCommandReverse || kind == audioCommandVolume;
}

}  // namespace

// The scale assumes four beats until loadAudioEvents reads the meter of bar 1.
AudioTrackModel::AudioTrackModel(IAudioTrack& track, int* modified)
    : m_track(track),
      m_modified(modified),
      m_scale(ITrack::ticksPerBar(1), kAudioDefaultBeatsPerBar),
      m_containerHeight(kAudioContainerHeight) {}

AudioTrackModel::~AudioTrackModel() = default;

void AudioTrackModel::setModified() {
    if (m_modified) *m_modified = 1;
}

void AudioTrackModel::clickAt(int x) {
    if (x >= kAudioTimeOrigin) m_cursorX = x;
}

// Compares addresses without following the pointer, so it can also be asked about an object that
// has been deleted.
bool AudioTrackModel::holds(const IAudioEventObject* object) const {
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [object](const auto& held) { return held.get() == object; });
}

// Call this after the object's own insert has been reported, or inserted() would shift its fresh
// position by one. The raw pointer in the bindings stays valid when the vector grows, since only
// the unique_ptr moves.
IAudioEventObject* AudioTrackModel::adopt(std::unique_ptr<IAudioEventObject> object) {
    IAudioEventObject* held = object.get();
    m_objects.push_back(std::move(object));
    m_bindings.bind(held);
    return held;
}

void AudioTrackModel::addLaneLine(int y) {
    if (std::find(m_laneLines.begin(), m_laneLines.end(), y) == m_laneLines.end())
        m_laneLines.push_back(y);
}

// Room at the bottom: everything moves up with the container's height.
void AudioTrackModel::growContainer() {
    m_containerHeight += kAudioContainerGrowth;
    for (auto& object : m_objects) object->y += kAudioContainerGrowth;
    for (int& line : m_laneLines) line += kAudioContainerGrowth;
}

// Works on the objects held so far, so the new one must not be adopted yet. Lanes step down by 45
// from 250; after the one at 25 the next would be at -20, so the container grows by 100, the
// lowest object moves to 125 and the new one goes to 80.
void AudioTrackModel::placeNewLane(IAudioEventObject& object) {
    object.x = kAudioTimeOrigin;
    if (m_objects.empty()) {
        object.y = kAudioFirstLaneY;
        return;
    }
    auto lowest = [this] {
        int bottom = m_objects.front()->y;
        for (const auto& held : m_objects) bottom = std::min(bottom, held->y);
        return bottom;
    };
    object.y = lowest() - kAudioLaneSpacing;
    if (object.y < 0) {
        growContainer();
        object.y = lowest() - kAudioLaneSpacing;
    }
}

IAudioEventObject* AudioTrackModel::addWave(const std::string& path) {
    if (m_busy) return nullptr;
    WaveSlotTable& slots = m_track.slots();
    auto object =
        std::make_unique<IAudioEventObject>(waveObjectText(path), kAudioIconWave, audioCommandPlay);
    object->wave = addWaveToSlot(slots, path.c_str());
    object->track = &m_track;
    if (!object->wave) return nullptr;
    // The slot just filled is known only through lastIndex(), so it is read before anything else
    // touches the table.
    const int slot = slots.lastIndex();
    object->slot = slot;
    // A failed insert takes back what was added, so no channel, voice or slot stays behind.
    const int named = addWaveNameEvent(m_track, IString(path.c_str()), slot);
    if (named < 1) {
        slots.release(slot);
        return nullptr;
    }
    // The name event has no object, but it takes a place in the same event list, so objects behind
    // it must move down too.
    m_bindings.inserted(named);
    object->position =
        addAudioEvent(m_track, audioCommandPlay, static_cast<unsigned char>(slot), 0);
    if (object->position < 1) {
        // The name event was already reported as inserted; its removal has to be reported as well,
        // or later objects would stay one position too high.
        m_bindings.removed(removeWaveNameEvent(m_track, nullptr, slot));
        slots.release(slot);
        return nullptr;
    }
    m_bindings.inserted(object->position);
    placeNewLane(*object);
    m_laneLines.push_back(object->y - kAudioLaneLineBelow);
    setModified();
    return adopt(std::move(object));
}

IAudioEventObject* AudioTrackModel::nearestWave(int y) const {
    IAudioEventObject* nearest = nullptr;
    for (const auto& object : m_objects) {
        if (!object->isWave()) continue;
        if (!nearest || std::abs(object->y - y) < std::abs(nearest->y - y)) nearest = object.get();
    }
    return nearest;
}

// For an object that is not yet bound: the insert is reported for the others, then this one gets
// its position directly. A failed insert leaves it at 0.
int AudioTrackModel::addEventFor(IAudioEventObject& object, int kind, int time) {
    const int position =
        addAudioEvent(m_track, kind, static_cast<unsigned char>(object.slot), time);
    if (position >= 1) m_bindings.inserted(position);
    object.position = position < 1 ? 0 : position;
    return object.position;
}

IAudioEventObject* AudioTrackModel::insertEvent(int kind, int x, int y) {
    if (m_busy || !isInsertableKind(kind)) return nullptr;
    const IAudioEventObject* wave = nearestWave(y);
    if (!wave) return nullptr;
    auto object = std::make_unique<IAudioEventObject>(std::string(), iconOfKind(kind), kind);
    object->time = m_scale.timeOfX(x);
    object->track = &m_track;
    // Only the slot number is taken from the wave, and the use count is left alone; releaseObject
    // lowers it for wave objects only.
    object->slot = wave->slot;
    if (addEventFor(*object, kind, object->time) < 1) return nullptr;
    object->x = x;
    object->y = wave->y - kAudioInsertBelowWave;
    setModified();
    return adopt(std::move(object));
}

// The target position is counted with the event already taken out, so the removal is reported
// before the insert. Moving the second of four events behind the third: removed(2) turns 3 and 4
// into 2 and 3, inserted(3) turns the last back into 4, and the object gets 3.
bool AudioTrackModel::moveObject(IAudioEventObject& object, int time, int x) {
    if (m_busy || !holds(&object) || object.position < 1) return false;
    const int from = object.position;
    const int to = moveAudioEvent(m_track, from, time);
    if (to < 1) return false;
    m_bindings.removed(from);
    m_bindings.inserted(to, &object);
    object.position = to;
    object.time = time;
    object.x = x;
    setModified();
    return true;
}

IAudioEventObject* AudioTrackModel::dropObject(IAudioEventObject& object, int x, bool copy) {
    // Without the origin test, timeOfX would turn a drop left of the line into tick 0.
    if (m_busy || x < kAudioTimeOrigin || !holds(&object)) return nullptr;
    const int time = m_scale.timeOfX(x);
    if (copy) return copyObject(object, time, x);
    return moveObject(object, time, x) ? &object : nullptr;
}

IAudioEventObject* AudioTrackModel::copyObject(const IAudioEventObject& source, int time, int x) {
    if (m_busy || !holds(&source) || source.position < 1) return nullptr;
    WaveSlotTable& slots = m_track.slots();
    if (source.isWave() && slots.slotOf(source.wave) < 0) return nullptr;
    AudioCommandStruct value;
    const CEvent& event =
        m_track.events().elementAtPosition(static_cast<std::size_t>(source.position));
    // The value is read out before addEventFor inserts into the same list; event is not used after
    // that.
    const bool carriesValue = parseAudioCommand(event, value) && value.hasValue;
    auto object = std::make_unique<IAudioEventObject>(source.text(), source.icon(), source.kind());
    object->wave = source.wave;
    object->track = &m_track;
    object->slot = source.slot;
    object->time = time;
    if (addEventFor(*object, source.kind(), time) < 1) return nullptr;
    // Counted only after the insert succeeded, so the early returns leave the use count as it was.
    if (source.isWave()) slots.setUseCount(source.slot, slots.useCount(source.slot) + 1);
    object->x = x;
    object->y = source.y;
    IAudioEventObject* copy = adopt(std::move(object));
    // setVolume refuses objects the model does not hold, so this has to follow adopt.
    if (source.kind() == audioCommandVolume && carriesValue) setVolume(*copy, value.value);
    setModified();
    return copy;
}

// Takes the event out of the track but leaves the object in the list; the callers unbind and erase
// it. With two objects on one wave, the first release lowers the count to 1 and stops there, the
// second brings it to 0 and frees the slot and the name event.
void AudioTrackModel::releaseObject(IAudioEventObject& object) {
    if (!object.track) return;
    if (object.position > 0 && m_track.removeEvent(static_cast<unsigned>(object.position), 0) == 0)
        m_bindings.removed(object.position);
    if (!object.isWave()) return;
    WaveSlotTable& slots = m_track.slots();
    const int slot = slots.slotOf(object.wave);
    if (slot < 0) return;
    const int count = slots.useCount(slot) - 1;
    slots.setUseCount(slot, count);
    if (count > 0) return;
    slots.release(slot);
    m_bindings.removed(removeWaveNameEvent(m_track, object.text().c_str(), object.slot));
}

bool AudioTrackModel::deleteObject(IAudioEventObject* object) {
    if (m_busy || !holds(object)) return false;
    // The object must still exist here, and it is unbound before the erase destroys it, so the
    // bindings never keep a pointer to a dead object.
    releaseObject(*object);
    m_bindings.unbind(object);
    m_objects.erase(std::find_if(m_objects.begin(), m_objects.end(),
                                 [object](const auto& held) { return held.get() == object; }));
    setModified();
    return true;
}

bool AudioTrackModel::setVolume(IAudioEventObject& object, int volume) {
    if (m_busy || !holds(&object) || object.kind() != audioCommandVolume || object.position < 1)
        return false;
    const int from = object.position;
    // Worked out before the change, because setVolumeEventValue reports only success, not where
    // the event ends up.
    const int to = reinsertPosition(m_track, from);
    if (setVolumeEventValue(m_track, from, volume) != 0) return false;
    m_bindings.removed(from);
    m_bindings.inserted(to, &object);
    object.position = to;
    setModified();
    return true;
}

bool AudioTrackModel::toggleLoop(IAudioEventObject& object) {
    if (m_busy || !holds(&object) || !object.isWave() || m_track.slots().slotOf(object.wave) < 0 ||
        !object.wave->left)
        return false;
    // The left channel decides for both, so channels that differed are alike afterwards. Copies
    // share the same wave and change with it.
    const bool on = object.wave->left->loopFlag() == 0;
    for (IWaveSound* sound : {object.wave->left.get(), object.wave->right.get()}) {
        if (!sound) continue;
        sound->setLoop(on);
        // The voice reads the loop flag from the descriptor it is given.
        if (sound->hasVoice() && sound->sample()) audioAttach(sound->voice(), sound->sample());
    }
    setModified();
    return true;
}

// Works like toggleLoop, but the voices are not attached again.
bool AudioTrackModel::toggleReverse(IAudioEventObject& object) {
    if (m_busy || !holds(&object) || !object.isWave() || m_track.slots().slotOf(object.wave) < 0 ||
        !object.wave->left)
        return false;
    const bool on = object.wave->left->reverseFlag() == 0;
    object.wave->left->setReverse(on);
    if (object.wave->right) object.wave->right->setReverse(on);
    setModified();
    return true;
}

void AudioTrackModel::playWave(const IAudioEventObject& object) const {
    if (!object.isWave() || m_track.slots().slotOf(object.wave) < 0) return;
    AudioCommandBatch together;
    for (IWaveSound* sound : {object.wave->left.get(), object.wave->right.get()}) {
        if (!sound || !sound->hasVoice()) continue;
        // Rewinds first, so that playing again starts from the beginning.
        audioSetPosition(sound->voice(), 0);
        audioPlay(sound->voice());
    }
}

// Rebuilds the objects from the events without changing the events. The meter is read first
// because each icon's x depends on the scale.
void AudioTrackModel::loadAudioEvents() {
    m_objects.clear();
    m_bindings.clear();
    int numerator = kAudioDefaultBeatsPerBar, denominator = 4;
    ITrack::meterAt(1, numerator, denominator);
    m_scale = AudioTimeScale(ITrack::ticksPerBar(1), numerator);
    WaveSlotTable& slots = m_track.slots();
    int position = 0;
    int lowest = kAudioFirstLaneY;
    for (const CEvent& event : m_track.events()) {
        // Counted before any skip, since positions refer to the whole track, including events that
        // get no object.
        ++position;
        AudioCommandStruct command;
        if (!parseAudioCommand(event, command)) continue;
        const int kind = kindOfLetter(command.letter);
        WaveStruct* wave = slots.wave(command.slot);
        // A command for a slot that holds no wave has nothing to show or play.
        if (kind < 0 || !wave) continue;
        std::string text = " ";
        if (kind == audioCommandPlay) {
            // One use for each play event, matching the one that releaseObject takes off for each
            // wave object.
            slots.setUseCount(command.slot, slots.useCount(command.slot) + 1);
            text = wave->left ? waveObjectText(wave->left->fileName()) : std::string();
        }
        auto object = std::make_unique<IAudioEventObject>(text, iconOfKind(kind), kind);
        object->wave = kind == audioCommandPlay ? wave : nullptr;
        object->time = event.time();
        object->position = position;
        object->slot = command.slot;
        object->track = &m_track;
        object->x = m_scale.xOfTime(event.time());
        // The slot number picks the lane: slot 0 at 250, slot 2 at 160, slot 9 at -155, which the
        // loop at the end lifts to 45 in two steps.
        object->y = kAudioFirstLaneY - kAudioLaneSpacing * command.slot;
        lowest = std::min(lowest, object->y);
        addLaneLine(object->y - kAudioLaneLineBelow);
        adopt(std::move(object));
    }
    // Lanes of high slots lie below the container's bottom: grow it as Add Wave does.
    while (lowest < 0) {
        growContainer();
        lowest += kAudioContainerGrowth;
    }
}

// Objects are released one by one before the reset, so that use counts reach zero and the slots
// are freed while the name events can still be found.
void AudioTrackModel::clearAudioTrack() {
    while (!m_objects.empty()) {
        releaseObject(*m_objects.back());
        m_bindings.unbind(m_objects.back().get());
        m_objects.pop_back();
    }
    m_track.reset();
    m_laneLines.clear();
    m_cursorX = -1;
    m_containerHeight = kAudioContainerHeight;
}
