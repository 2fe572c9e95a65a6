/*
 * Supplies the built-in percussion names and turns a stored drum list into a map from MIDI key to
 * name. gridDrumNames first lets ensureDefaultDrumList fill an empty profile, then takes the
 * list's name from the sequence profile and collects the entries whose keys pass checkDrumKey. A
 * lookup can therefore write to the drums profile, but only while that holds no application at
 * all.
 */
#include "settings/DrumLists.hpp"

#include <array>

#include "platform/profile/IProfile.hpp"
#include "settings/DrumMapKeys.hpp"
#include "settings/DrumMapTexts.hpp"
#include "settings/ProfileReads.hpp"

using namespace settings;

namespace {

// Keys 35 to 81 in order.
constexpr std::array<const char*, kDefaultDrumCount> kDefaultDrumNames = {"Acoustic Bass Drum",
                                                                          "Bass Drum 1",
                                                                          "Side Stick",
                                                                          "Acoustic Snare",
                                                                          "Hand Clap",
                                                                          "Electric Snare",
                                                                          "Low Floor Tom",
                                                                          "Closed High Hat",
                                                                          "High Floor Tom",
                                                                          "Pedal High Hat",
                                                                          "Low Tom",
                                                                          "Open High-Hat",
                                                                          "Low-Mid Tom",
                                                                          "High-Mid Tom",
                                                                          "Crash Cymbal 1",
                                                                          "High Tom",
                                                                          "Ride Cymbal 1",
                                                                          "Chinese Cymbal",
                                                                          "Ride Bell",
                                                                          "Tambourine",
                                                                          "Splash Cymbal",
                                                                          "Cowbell",
                                                                          "Crash Cymbal 2",
                                                                          "Vibraslap",
                                                                          "Ride Cymbal 2",
                                                                          "High Bongo",
                                                                          "Low Bongo",
                                                                          "Mute High Conga",
                                                                          "Open High Conga",
                                                                          "Low Conga",
                                                                          "High Timbale",
                                                                          "Low Timbale",
                                                                          "High Agogo",
                                                                          "Low Agogo",
                                                                          "Cabasa",
                                                                          "Maracas",
                                                                          "Short Whistle",
                                                                          "Long Whistle",
                                                                          "Short Guiro",
                                                                          "Long Guiro",
                                                                          "Claves",
                                                                          "High Wood Block",
                                                                          "Low Wood Block",
                                                                          "Mute Cuica",
                                                                          "Open Cuica",
                                                                          "Mute Triangle",
                                                                          "Open Triangle"};

}  // namespace

// The name at index i belongs to key 35 + i: index 0 gives "35", Acoustic Bass Drum, and index 46
// gives "81", Open Triangle. Inserting or dropping a name in the table would shift the key of
// every name after it.
void loadDefaultPatches(IProfile& drums) {
    // Groups the 47 writes. The commit below is reached only when none of them threw, so a caller
    // that catches an error must not assume the list is there.
    IProfile::Transaction transaction(drums);
    for (int i = 0; i < kDefaultDrumCount; ++i)
        drums.addOrReplaceElementWithKey(IString(kFirstDefaultDrumKey + i),
                                         kDefaultDrumNames[std::size_t(i)], kDefaultDrumList);
    transaction.commit();
}

bool ensureDefaultDrumList(IProfile& drums) {
    // Counts applications and does not look for the default list by name: a file that holds just
    // "My Kit" is left alone, so the default list can still be absent afterwards.
    if (drums.numberOfApplications() != 0) return false;
    loadDefaultPatches(drums);
    return true;
}

std::map<int, std::string> gridDrumNames(IProfile& drums, IProfile& sequenceIni) {
    // Runs before the lookup so that an empty file already has the default list when its keys are
    // read. This possible write is why drums is not const.
    ensureDefaultDrumList(drums);
    // The name is not checked against drums. A missing setting falls back to the default list's
    // name, and if the file holds only other lists the result is an empty map.
    const IString list = textOr(sequenceIni, kDrumGridDefaultKey, kDrumGridApp, kDefaultDrumList);
    std::map<int, std::string> names;
    for (const IString& key : drums.keyNames(list)) {
        // Filters before the conversion below, so asInt only sees digits with a value of 0-127.
        if (checkDrumKey(key) != DrumKeyCheck::valid) continue;
        // The map goes by the key's value, not its text: "36" and "036" both land on 36, and the
        // one later in the profile's order wins.
        names[int(key.asInt())] = drums.elementWithKey(key, list).str();
    }
    return names;
}
