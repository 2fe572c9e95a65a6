#pragma once
// The dialogs of the track commands, which come with the track-editing windows: they
// register here, and the main window's track commands open them through this table.
// A missing entry answers Cancel. GUI thread.

#include <functional>

#include "platform/base/ISequence.hpp"

class IMidiTrack;
class IWindow;

struct TrackDialogsStruct {
    // Each shows its dialog modally and returns its result (1 OK).
    std::function<int(IWindow* owner, int highestTrack, int& target)> trackCopy;
    std::function<int(IWindow* owner, int currentChannel, int& channel)> rechannel;
    std::function<int(IWindow* owner, ISequence<IMidiTrack*>* sequence, int screenWidth)>
        mergeTracks;
};

TrackDialogsStruct& trackDialogs();
