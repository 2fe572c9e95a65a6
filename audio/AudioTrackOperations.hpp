#pragma once
// The audio track edits that sequence/AudioCommands leaves to the window's folder: moving
// an event, removing a wave's name event and emptying the whole track. They return the
// positions they touched, so that AudioEventBindings can keep objects on their events.

class IAudioTrack;

// Largest time an edit may give an event (no variable-length quantity holds 2^28).
inline constexpr int kAudioLatestTime = (1 << 28) - 1;

// The event at position moved to time: its new 1-based position, or -1 (nothing removed)
// for a position that holds no event, a time outside 0 to 2^28 - 1 or a track in delta form.
int moveAudioEvent(IAudioTrack& track, int position, int time);

// Removes the first wave-name event ("QRZN" and then the slot byte) of the slot and zeroes
// the slot's exported size: the position it held, 0 when there was none. The name is not
// used.
int removeWaveNameEvent(IAudioTrack& track, const char* name, int slot);

// The position at which setVolumeEventValue puts the volume event at position back: the
// first after every event of an earlier time.
int reinsertPosition(const IAudioTrack& track, int position);
