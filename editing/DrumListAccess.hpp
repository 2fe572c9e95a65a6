#pragma once
// What the rhythm editor takes from the drum lists: the names beside its grid and the
// drum-map dialog. Either may be empty: then the name column stays empty or the "Drum
// Map" button does nothing. GUI thread.

#include <functional>
#include <map>
#include <string>

class IProfile;
class IRealTimeMidi;
class IWindow;

struct DrumListAccess {
    // Key to name of the list SEQUENCE.INI chooses, DRUMS.INI given its default list
    // first when it holds none.
    std::function<std::map<int, std::string>(IProfile& drums, IProfile& sequenceIni)> gridNames;
    // The modal drum-map dialog.
    std::function<void(IWindow* owner, IRealTimeMidi* wrapper, int screenWidth)> showDrumMapper;
};
