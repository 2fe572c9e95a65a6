/*
 * Translates a menu id into the action it stands for and tells whether the main window carries
 * that action out itself. An id first goes through the history range, then through a table; what
 * neither knows becomes MenuAction::none. The table and the built list are separate, so an action
 * can be known here and still count as unbuilt.
 */
#include "mainwin/MenuDispatch.hpp"

#include <algorithm>
#include <iterator>

#include "resources/MainWindowIds.hpp"

namespace {

struct Entry {
    unsigned long id;
    MenuAction action;
};

// The first row with the id wins, so an id belongs here once. openHistoryEntry has no row because
// its ids form a range, which menuActionFor tests before the table.
constexpr Entry kTable[] = {
    {kNewItem, MenuAction::newSequence},
    {kOpenItem, MenuAction::openFile},
    {kCloseItem, MenuAction::closeFile},
    {kSaveItem, MenuAction::save},
    {kSaveAsItem, MenuAction::saveAs},
    {kConvertType0Item, MenuAction::convertType0},
    {kConvertType1Item, MenuAction::convertType1},
    {kConvertTypeKSeqItem, MenuAction::convertNative},
    {kExitItem, MenuAction::exitProgram},
    {kAddTrackItem, MenuAction::addTrack},
    {kDeleteTrackItem, MenuAction::deleteTrack},
    {kCopyTrackItem, MenuAction::copyTrack},
    {kMergeTracksItem, MenuAction::mergeTracks},
    {kEraseItem, MenuAction::emptyTrack},
    {kEraseDataItem, MenuAction::eraseDataOnly},
    {kQuantizeItem, MenuAction::quantizeTrack},
    {kCopyBarsItem, MenuAction::copyBars},
    {kPasteItem, MenuAction::pasteBars},
    {kStatsItem, MenuAction::stats},
    {kBarsItem, MenuAction::barsWindow},
    {kScrapItem, MenuAction::scrapBuffer},
    {kControllersItem, MenuAction::controllersWindow},
    {kSysExItem, MenuAction::sysExWindow},
    {kStepRecordItem, MenuAction::stepRecord},
    {kRhythmItem, MenuAction::rhythmEditor},
    {kDigitalAudioItem, MenuAction::digitalAudio},
    {kMidiThruItem, MenuAction::midiThru},
    {kDeleteBarsItem, MenuAction::deleteBars},
    {kAppendItem, MenuAction::appendTrack},
    {kCommentsItem, MenuAction::comments},
    {kEventListItem, MenuAction::eventList},
    {kCutItem, MenuAction::cutBars},
    {kRechannelItem, MenuAction::rechannelTrack},
    {kEndlessLoopItem, MenuAction::endlessLoop},
    {kDataFilterItem, MenuAction::dataFilter},
    {kAutoRewindItem, MenuAction::autoRewind},
    {kMixerItem, MenuAction::mixerWindow},
    {kGeneralSettingsItem, MenuAction::generalSettings},
    {kPortMapItem, MenuAction::portMap},
    {kAudioSettingsItem, MenuAction::audioSettings},
    {kUsingHelpItem, MenuAction::usingHelp},
    {kTempoMapItem, MenuAction::tempoMap},
    {kMeterMapItem, MenuAction::meterMap},
    {kHelpIndexItem, MenuAction::helpIndex},
    {kGeneralHelpItem, MenuAction::generalHelp},
};

// The main window's own actions and the windows it keeps. Copy, Merge and Re-channel count
// once their dialogs are registered; the bar commands come with their own work, the
// dialogs with theirs.
constexpr MenuAction kBuilt[] = {
    MenuAction::newSequence,
    MenuAction::openFile,
    MenuAction::closeFile,
    MenuAction::save,
    MenuAction::saveAs,
    MenuAction::openHistoryEntry,
    MenuAction::convertType0,
    MenuAction::convertType1,
    MenuAction::convertNative,
    MenuAction::addTrack,
    MenuAction::deleteTrack,
    MenuAction::emptyTrack,
    MenuAction::eraseDataOnly,
    MenuAction::exitProgram,
    MenuAction::appendTrack,
    MenuAction::barsWindow,
    MenuAction::controllersWindow,
    MenuAction::sysExWindow,
    MenuAction::digitalAudio,
    MenuAction::midiThru,
    MenuAction::endlessLoop,
    MenuAction::autoRewind,
    MenuAction::comments,
    MenuAction::mixerWindow,
    MenuAction::usingHelp,
    MenuAction::helpIndex,
    MenuAction::generalHelp,
};

}  // namespace

// Every history id gives the same action; the caller gets the entry's number from historyEntryFor.
MenuAction menuActionFor(unsigned long id) {
    if (historyEntryFor(id) >= 0) return MenuAction::openHistoryEntry;
    for (const auto& entry : kTable)
        if (entry.id == id) return entry.action;
    return MenuAction::none;
}

int historyEntryFor(unsigned long id) {
    // The range is half open: the first id gives 0, and the id kHistoryEntries above it is already
    // outside. The lower bound has to be tested before the subtraction below, since the ids are
    // unsigned and a smaller one would wrap to a huge number.
    if (id < kFirstHistoryItem || id >= kFirstHistoryItem + kHistoryEntries) return -1;
    return int(id - kFirstHistoryItem);
}

// MenuAction::none is not in the list, so an unknown id comes out as unbuilt. An action added to
// the list enables its item without a registered command, so add it only once the main window can
// run it.
bool isActionBuilt(MenuAction action) {
    return std::find(std::begin(kBuilt), std::end(kBuilt), action) != std::end(kBuilt);
}
