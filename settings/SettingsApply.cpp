/*
 * Carries the pages read from the notebook to their three destinations: the profile, the colour
 * record and the running engine. The store functions each handle one page and rely on
 * storeSettingsPages to open the transaction around them and commit it at the end. Selections
 * arrive as list indexes and are checked before use, so an unselected item writes no key and
 * changes no port. The profile and the colour record share the same conversions of file format and
 * division, which keeps them in agreement.
 */
#include "settings/SettingsApply.hpp"

#include "engine/transport/IMidiTimerServices.hpp"
#include "engine/wrapper/IRealTimeMidi.hpp"
#include "mainwin/ProgramResourceFiles.hpp"
#include "platform/profile/IProfile.hpp"
#include "sequence/NoteNames.hpp"
#include "settings/ColorPage.hpp"
#include "settings/SettingsTexts.hpp"

namespace settings {

namespace {

// The order in which "Colors" is written: Fore then Back, column by column.
constexpr GridColorSettings::Pair kWriteOrder[] = {
    GridColorSettings::title,   GridColorSettings::punch, GridColorSettings::tName,
    GridColorSettings::channel, GridColorSettings::no,    GridColorSettings::bank,
    GridColorSettings::trans,   GridColorSettings::mute,  GridColorSettings::loop,
    GridColorSettings::port,    GridColorSettings::vol};

// Gives the text form that textFlagOr reads. Playback, Record and the autostart windows are stored
// as the integers 1 and 0 instead, so the two forms must not be exchanged.
const char* flagText(bool on) {
    return on ? "1" : "0";
}

// Row n of a port list is entry n, because the lists are filled from entries in order. With two
// entries, 0 and 1 give an entry; -1 and 2 give null, which callers take as nothing to do. The
// pointer is into c and lasts no longer than it.
const PortEntryStruct* selectedEntry(const ConnectionsPageStruct& c, long index) {
    if (index < 0 || std::size_t(index) >= c.entries.size()) return nullptr;
    return &c.entries[std::size_t(index)];
}

// The bare instance is stored, not the listed text, so a later change of the user's name does not
// break the match in findStoredPort.
void storeConnections(IProfile& p, const ConnectionsPageStruct& c) {
    if (const PortEntryStruct* input = selectedEntry(c, c.input))
        p.addOrReplaceElementWithKey("Input Port", input->instance, kConnectionsApp);
    if (const PortEntryStruct* output = selectedEntry(c, c.output))
        p.addOrReplaceElementWithKey("Output Port", output->instance, kConnectionsApp);
}

void storeMetronome(IProfile& p, const MetronomePageStruct& m) {
    const char* app = kMetronomeApp;
    p.addOrReplaceElementWithKey("Speakers", flagText(m.speakers), app);
    p.addOrReplaceElementWithKey("MIDI Out", flagText(m.midiOut), app);
    p.addOrReplaceElementWithKey("Wave File", m.waveFile, app);
    p.addOrReplaceElementWithKey("MIDI Channel", m.channel, app);
    p.addOrReplaceElementWithKey("Volume", m.volume, app);
    p.addOrReplaceElementWithKey("Countoff", m.countoff, app);
    p.addOrReplaceElementWithKey("Note Name", m.noteName, app);
    p.addOrReplaceElementWithKey("Playback", m.playback ? 1 : 0, app);
    p.addOrReplaceElementWithKey("Record", m.record ? 1 : 0, app);
}

// Each column makes two keys from one prefix, the prefix followed by " Fore" and by " Back".
void storeColors(IProfile& p, const ColorsPageStruct& colors) {
    for (auto pair : kWriteOrder) {
        const IString prefix = colorKeyPrefix(pair);
        p.addOrReplaceElementWithKey(prefix + " Fore", colors.pairs[pair].foreground, kColorsApp);
        p.addOrReplaceElementWithKey(prefix + " Back", colors.pairs[pair].background, kColorsApp);
    }
}

void storeAutostart(IProfile& p, const AutostartPageStruct& a) {
    const char* app = kAutostartApp;
    p.addOrReplaceElementWithKey("Mixer Window", a.mixer ? 1 : 0, app);
    p.addOrReplaceElementWithKey("Bars Window", a.bars ? 1 : 0, app);
    p.addOrReplaceElementWithKey("Controllers Window", a.controllers ? 1 : 0, app);
    p.addOrReplaceElementWithKey("SysEx Window", a.sysEx ? 1 : 0, app);
}

void storeAdvanced(IProfile& p, const AdvancedPageStruct& a) {
    const char* app = kAdvancedApp;
    p.addOrReplaceElementWithKey("Timer Sensitivity", a.timer, app);
    // The spin shows "SMF" but the key receives "MThd"; other formats are stored as shown.
    p.addOrReplaceElementWithKey("File Format", fileFormatTag(a.fileFormat), app);
    // The spin delivers text, so "480" is turned into the number 480 before it is stored.
    p.addOrReplaceElementWithKey("Division", int(a.division.asInt()), app);
}

void storeMidi(IProfile& p, const MidiPageStruct& m) {
    p.addOrReplaceElementWithKey("Thru Channel", m.thruChannel, kThruApp);
    p.addOrReplaceElementWithKey("Thru Velocity", m.thruVelocity, kThruApp);
    // The list's name is stored rather than its index, so the choice survives a change in the
    // order of the lists.
    if (m.patchList >= 0 && std::size_t(m.patchList) < m.patchLists.size())
        p.addOrReplaceElementWithKey("Patch Type", m.patchLists[std::size_t(m.patchList)],
                                     kPatchNamesApp);
    // A range of -1 means neither radio button was selected.
    if (m.range >= 0) p.addOrReplaceElementWithKey("Patch Range", m.range, kPatchNamesApp);
}

void storeAudio(IProfile& p, const AudioPageStruct& a) {
    const char* app = kAudioApp;
    // Anything other than 16 bits is stored as 8, and below anything other than mode 2 as 1, so
    // both keys hold one of two values.
    p.addOrReplaceElementWithKey("Bits", a.bits == 16 ? 16 : 8, app);
    // A rate of 0 comes from read() when no rate button is selected; the stored rate then stays.
    if (a.rate != 0) p.addOrReplaceElementWithKey("Rate", a.rate, app);
    p.addOrReplaceElementWithKey("Mode", a.mode == 2 ? 2 : 1, app);
}

}  // namespace

IString fileFormatTag(const IString& shown) {
    return shown == "SMF" ? IString("MThd") : shown;
}

// Every write between the opening of the transaction and commit() belongs to one unit. An
// exception from any page skips the commit and reaches Settings::apply, which reports it.
void storeSettingsPages(IProfile& profile, const SettingsPagesStruct& pages) {
    IProfile::Transaction transaction(profile);
    storeConnections(profile, pages.connections);
    storeMetronome(profile, pages.metronome);
    storeColors(profile, pages.colors);
    storeAutostart(profile, pages.autostart);
    storeAdvanced(profile, pages.advanced);
    storeMidi(profile, pages.midi);
    storeAudio(profile, pages.audio);
    // The click's pitch is kept twice, as "Note Name" by storeMetronome and here as its number.
    // Both come from the same noteName and have to be written together.
    profile.addOrReplaceElementWithKey("Note", noteNumber(pages.metronome.noteName), kMetronomeApp);
    transaction.commit();
}

void copyToColorRecord(const SettingsPagesStruct& pages, GridColorSettings& record) {
    // Indexed by Pair on both sides, so this copy does not depend on kWriteOrder.
    for (int i = 0; i < GridColorSettings::pairCount; ++i) record.pairs[i] = pages.colors.pairs[i];
    record.fileFormat = fileFormatTag(pages.advanced.fileFormat);
    record.division = int(pages.advanced.division.asInt());
}

// Runs after the profile write succeeded. Without a transport it returns at once, even when there
// is a wrapper, so the ports stay unchanged as well.
void applyToEngine(const SettingsPagesStruct& pages, IMidiTimerServices* transport,
                   IRealTimeMidi* wrapper) {
    if (!transport) return;
    const MetronomePageStruct& m = pages.metronome;
    transport->setTimerInterval(pages.advanced.timer);
    // Speakers and MIDI Out come from one radio group, so normally just one of these two calls is
    // made.
    if (m.speakers) transport->setMetronomeWave(programResourceFile(m.waveFile));
    // The page counts channels from 1 and the transport from 0: channel 16 is passed as 15.
    if (m.midiOut) transport->setMidiClick(m.channel - 1, noteNumber(m.noteName), m.volume);
    transport->setCountoff(m.countoff);
    transport->setCountoffModes(m.playback ? 1 : 0, m.record ? 1 : 0);
    if (!wrapper) return;
    const ConnectionsPageStruct& c = pages.connections;
    // The instance name alone: an alias may hold another port's name.
    if (const PortEntryStruct* input = selectedEntry(c, c.input))
        wrapper->selectInput(input->instance);
    if (const PortEntryStruct* output = selectedEntry(c, c.output))
        wrapper->selectOutput(output->instance);
}

}  // namespace settings
