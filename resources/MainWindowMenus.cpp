/*
 * Builds the main window's menu bar and its pop-up menu as trees of IMenuItemResource and stores
 * both in the resource library. Small helpers make the nodes, and submenu nests a list of them
 * under a titled item. Both trees use the same command ids, so a command does not depend on which
 * menu it came from. The tilde in a text marks the letter that selects the item from the keyboard.
 */
#include "platform/ui/IResourceLibrary.hpp"
#include "resources/MainWindowIds.hpp"
#include "resources/ProgramResources.hpp"

namespace {

using Items = std::vector<IMenuItemResource>;

// Sets only the id and text; the separator and submenu members keep their defaults, which makes
// this a plain command.
IMenuItemResource item(unsigned long id, const char* text) {
    IMenuItemResource i;
    i.id = id;
    i.text = text;
    return i;
}
// An item that shows a check mark when on; the window sets it.
IMenuItemResource checkable(unsigned long id, const char* text) {
    // Nothing in the resource records that the item can be checked, so the result equals that of
    // item(). The name only tells the reader.
    return item(id, text);
}
// Carries no id or text of its own, so it cannot be addressed as a command.
IMenuItemResource separator() {
    IMenuItemResource i;
    i.separator = true;
    return i;
}
IMenuItemResource submenu(unsigned long id, const char* text, Items items) {
    IMenuItemResource i = item(id, text);
    // Set even if the list is empty. The Window menu is built with no items, and this flag is what
    // still tells it from a command.
    i.hasSubmenu = true;
    // The list was taken by value, so it can be moved into the node instead of being copied again.
    i.submenu = std::move(items);
    return i;
}

// Shared by the menu bar and the pop-up menu, so an edit command added here appears in both. Each
// call builds a new list.
Items editItems() {
    return {item(kCutItem, "~Cut"),
            item(kCopyBarsItem, "C~opy"),
            item(kPasteItem, "~Paste"),
            item(kDeleteBarsItem, "~Delete"),
            separator(),
            item(kEraseItem, "~Erase"),
            item(kEraseDataItem, "Erase Data ~Only"),
            item(kQuantizeItem, "~Quantize"),
            item(kRechannelItem, "Re~channel")};
}

// The order here is the order in the resource. Mixer is a command placed directly on the bar,
// while Convert is a submenu inside File.
Items menuBar() {
    return {
        submenu(kFileMenu, "~File",
                {item(kNewItem, "~New"), item(kOpenItem, "~Open"), separator(),
                 submenu(kConvertMenu, "~Convert",
                         {item(kConvertType0Item, "Type ~0"), item(kConvertType1Item, "Type ~1"),
                          item(kConvertTypeKSeqItem, "Type ~KSeq")}),
                 separator(), item(kSaveItem, "~Save"), item(kSaveAsItem, "Save ~As"),
                 item(kCloseItem, "~Close"), separator(), item(kExitItem, "E~xit")}),
        submenu(kEditMenu, "~Edit", editItems()),
        submenu(kTrackMenu, "~Track",
                {item(kAddTrackItem, "~Add"), item(kDeleteTrackItem, "~Delete"),
                 item(kCopyTrackItem, "~Copy"), item(kMergeTracksItem, "~Merge"),
                 item(kAppendItem, "A~ppend")}),
        submenu(
            kViewMenu, "~View",
            {item(kStatsItem, "S~tats"), item(kBarsItem, "~Bars"), item(kCommentsItem, "~Comments"),
             item(kEventListItem, "~Event List"), separator(), item(kScrapItem, "~Scrap Buffer")}),
        submenu(kOptionsMenu, "~Options",
                {item(kTempoMapItem, "~Tempo Map"), item(kMeterMapItem, "~Meter Map"),
                 item(kDataFilterItem, "Data ~Filter"), item(kControllersItem, "~Controllers"),
                 item(kSysExItem, "System ~Exclusive"), item(kStepRecordItem, "Step ~Record"),
                 item(kRhythmItem, "~Rhythm Editor"), item(kDigitalAudioItem, "~Digital Audio"),
                 separator(), checkable(kMidiThruItem, "MIDI Thr~u"),
                 checkable(kEndlessLoopItem, "Endless ~Loop"),
                 checkable(kAutoRewindItem, "~Auto Rewind")}),
        item(kMixerItem, "~Mixer"),
        submenu(kWindowMenu, "~Window", {}),
        submenu(kSettingsMenu, "~Settings",
                {item(kGeneralSettingsItem, "~General"), item(kPortMapItem, "~Port Map"),
                 item(kAudioSettingsItem, "~Audio")}),
        submenu(kHelpMenu, "~Help",
                {item(kHelpIndexItem, "Help ~Index"), item(kGeneralHelpItem, "~General Help"),
                 item(kUsingHelpItem, "~Using Help")}),
    };
}

// Its Track menu is a list of its own, not shared with the bar: it has Event List where the bar
// has Append. A new track command must be added to each list that should show it.
Items popUpMenu() {
    return {submenu(kEditMenu, "~Edit", editItems()),
            submenu(kTrackMenu, "~Track",
                    {item(kAddTrackItem, "~Add"), item(kDeleteTrackItem, "~Delete"),
                     item(kCopyTrackItem, "~Copy"), item(kMergeTracksItem, "~Merge"),
                     item(kEventListItem, "~Event List")})};
}

}  // namespace

// The two keys, 15089 and 15118, are what the trees are later looked up by.
void registerMainWindowMenus(IResourceLibrary& library) {
    library.addMenu(kMenuBarResource, menuBar());
    library.addMenu(kPopUpMenuResource, popUpMenu());
}
