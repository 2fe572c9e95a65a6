#pragma once
// The main window's commands on whole tracks: Track > Add, Delete, Copy, Merge and
// Edit > Erase, Erase Data Only, Re-channel. Plain C++ over the main window's state; the
// questions, notices and dialogs go through TrackCommandPrompts, so tests answer them.
// GUI thread, while the transport is idle (the main window greys the items otherwise).

#include "platform/base/IString.hpp"

class ICellGrid;
class IMidiTrack;
class TrackMidiPorts;
class TrackSequence;
struct GridColorSettings;

class TrackCommandPrompts {
  public:
    virtual ~TrackCommandPrompts() = default;
    virtual void notice(const IString& text, const char* title) = 0;
    // True for Yes.
    virtual bool ask(const IString& text, const char* title) = 0;
    virtual void beep() {}
    // The modal dialogs: 1 for OK with the answer filled in, anything else for Cancel.
    virtual int chooseCopyTarget(int highest, int& target) = 0;
    virtual int chooseChannel(int current, int& channel) = 0;
    virtual int mergeTracks() = 0;
    // The transport's record track (a sequence position, -1 none), when a transport exists.
    virtual void setRecordTrack(int position) = 0;
    // The track list or a track's events changed: the mixer's strips and the bars window.
    virtual void tracksChanged() = 0;
    // The track is about to be destroyed: windows holding a track pointer let it go.
    virtual void trackDeleted(const IMidiTrack* track) = 0;
    // Around a change of a track's events (null: any track may change).
    virtual void trackAboutToChange(const IMidiTrack* track) {}
    virtual void trackChanged(const IMidiTrack* track) {}
    // The wait pointer around a change of a whole track.
    virtual void busy(bool on) {}
};

struct TrackCommandsState {
    TrackSequence* tracks = nullptr;
    ICellGrid* grid = nullptr;
    const GridColorSettings* colors = nullptr;
    TrackMidiPorts* wrapper = nullptr;
    int* trackCounter = nullptr;  // the number of tracks, conductor included
    int* selectedRow = nullptr;
    int* recordRow = nullptr;
    int* modified = nullptr;
};

class TrackCommands {
  public:
    TrackCommands(const TrackCommandsState& state, TrackCommandPrompts& prompts);

    void addNewTrack();
    void deleteTrack();
    void copyTrack();
    void mergeTracks();
    void emptyTrack();
    void eraseDataOnly();
    void rechannelTrack();

    // The track a row shows: row 2 is track 1 in a type-0 sequence, else row r is track r.
    IMidiTrack* trackOfRow(int row) const;

  private:
    bool isType0() const;
    bool needSelection(const char* text);
    void clearRecordMark();
    void renumberFrom(int row);
    void layOutNewRow(int row);

    TrackCommandsState m_state;
    TrackCommandPrompts& m_prompts;
};

// Empties the track's events but its set-up bank select and program change (the first of
// each at tick 0 or before the first note), which move to tick 0; the settings stay.
void eraseTrackData(IMidiTrack& track);
// The destination becomes an exact copy of the source's events, channel, port, loop count
// and name; its number, mute and volume stay.
void copyTrackContents(const IMidiTrack& source, IMidiTrack& destination);
