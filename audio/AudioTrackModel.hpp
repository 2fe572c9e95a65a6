#pragma once
// What the audio track window does to the audio track, without a window: its event
// objects with their places in the container, their lanes, and every change of the track
// and its wave slots. Each change goes through the operations of AudioCommands and
// AudioTrackOperations, reports its inserts and removals to the bindings, and sets the
// modified flag. While the transport plays or records (busy) every change is refused: the
// timer thread plays the slots' waves then. GUI thread only.

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioEventBindings.hpp"
#include "audio/AudioTimeScale.hpp"
#include "audio/IAudioEventObject.hpp"

class IAudioTrack;

class AudioTrackModel {
  public:
    using ObjectList = std::vector<std::unique_ptr<IAudioEventObject>>;

    // The track must be in absolute-time form; modified may be none.
    AudioTrackModel(IAudioTrack& track, int* modified);
    // Lets go of the objects; the track keeps its events.
    ~AudioTrackModel();
    AudioTrackModel(const AudioTrackModel&) = delete;
    AudioTrackModel& operator=(const AudioTrackModel&) = delete;

    // State.
    IAudioTrack& track() const { return m_track; }
    const ObjectList& objects() const { return m_objects; }
    const AudioTimeScale& scale() const { return m_scale; }
    int containerHeight() const { return m_containerHeight; }
    const std::vector<int>& laneLines() const { return m_laneLines; }
    int cursorX() const { return m_cursorX; }
    // A click at x 34 or more puts the cursor line there.
    void clickAt(int x);
    bool busy() const { return m_busy; }
    // The sequence's modified flag, none when not given.
    int* modifiedFlag() const { return m_modified; }
    void setBusy(bool busy) { m_busy = busy; }

    // Add Wave: the new wave object in its lane at x = 34, or none (the file could not be
    // loaded, all 32 slots are used, or busy) with nothing changed.
    IAudioEventObject* addWave(const std::string& path);
    // A loop (3), reverse (4) or volume (2) event at the click, in the lane of the wave whose
    // icon bottom lies nearest to y; none when there is no wave or when busy.
    IAudioEventObject* insertEvent(int kind, int x, int y);
    // The wave object whose icon bottom is nearest to y, the first on a tie.
    IAudioEventObject* nearestWave(int y) const;

    // The object's event at a new time; its icon to x (its lane stays). False when busy or
    // the event is gone.
    bool moveObject(IAudioEventObject& object, int time, int x);
    // A drop at x: refused left of the origin and when busy; the copy or the moved object.
    IAudioEventObject* dropObject(IAudioEventObject& object, int x, bool copy);
    // A copy with its own event of the same kind and slot at time, icon at x in the lane;
    // a volume event keeps its value byte.
    IAudioEventObject* copyObject(const IAudioEventObject& object, int time, int x);
    // Removes the object and its event; its wave goes with its last wave object.
    bool deleteObject(IAudioEventObject* object);
    // The volume event's value byte; false when busy, not a volume or its event is gone.
    bool setVolume(IAudioEventObject& object, int volume);
    // Loop and Reverse of a wave object's channels.
    bool toggleLoop(IAudioEventObject& object);
    bool toggleReverse(IAudioEventObject& object);
    // Enter: both channels from the start, on one frame; also while busy.
    void playWave(const IAudioEventObject& object) const;

    // After a native file was read: one object per "P", "L", "R" and "V" event of a loaded
    // slot, in the lane of its slot.
    void loadAudioEvents();
    // Every object and the whole track emptied.
    void clearAudioTrack();

    // The object that owns a pointer, for a window that holds only the pointer.
    bool holds(const IAudioEventObject* object) const;

  private:
    IAudioEventObject* adopt(std::unique_ptr<IAudioEventObject> object);
    void releaseObject(IAudioEventObject& object);
    void placeNewLane(IAudioEventObject& object);
    void growContainer();
    void addLaneLine(int y);
    int addEventFor(IAudioEventObject& object, int kind, int time);
    void setModified();

    IAudioTrack& m_track;
    int* m_modified;
    ObjectList m_objects;
    AudioEventBindings m_bindings;
    AudioTimeScale m_scale;
    int m_containerHeight;
    std::vector<int> m_laneLines;
    int m_cursorX = -1;
    bool m_busy = false;
};
