/*
 * Turns the stored profile into plain page values. fillSettingsPages starts from a struct that
 * holds the defaults, then one reader per page overwrites what the profile supplies. In the
 * functions here, numbers out of range and texts a list lacks are dropped, so the default stays,
 * while flags and audio choices are forced onto a permitted value. The note and division lists at
 * the end also decide which stored values are accepted, so changing them changes what is read
 * back.
 */
#include <algorithm>

#include "platform/profile/IProfile.hpp"
#include "sequence/NoteNames.hpp"
#include "settings/ColorPage.hpp"
#include "settings/ProfileReads.hpp"
#include "settings/SettingsPages.hpp"
#include "settings/SettingsTexts.hpp"

namespace settings {

namespace {

constexpr int kDivisionStep = 24;
constexpr int kDivisionSteps = 40;

void fillMetronome(const IProfile& p, MetronomePageStruct& m) {
    const char* app = kMetronomeApp;
    if (!p.containsApplication(app)) return;
    // The field's present value is passed as the fallback, so a missing key writes the default
    // back unchanged.
    m.speakers = textFlagOr(p, "Speakers", app, m.speakers);
    m.midiOut = textFlagOr(p, "MIDI Out", app, m.midiOut);
    m.waveFile = textOr(p, "Wave File", app, m.waveFile);
    long channel = integerOr(p, "MIDI Channel", app, m.channel);
    // Checked while still a long, so a huge value cannot wrap into range when narrowed; a stored
    // 17 leaves channel 16.
    if (channel >= 1 && channel <= 16) m.channel = int(channel);
    IString note = textOr(p, "Note Name", app, m.noteName);
    const auto& names = noteNameList();
    if (std::find(names.begin(), names.end(), note) != names.end()) m.noteName = note;
    long volume = integerOr(p, "Volume", app, m.volume);
    if (volume >= 0 && volume <= 127) m.volume = int(volume);
    long countoff = integerOr(p, "Countoff", app, m.countoff);
    if (countoff >= 0 && countoff <= 99) m.countoff = int(countoff);
    m.playback = integerOr(p, "Playback", app, m.playback) != 0;
    m.record = integerOr(p, "Record", app, m.record) != 0;
}

void fillConnections(const IProfile& p, const std::vector<IString>& slots,
                     ConnectionsPageStruct& c) {
    // Built ahead of the early return, so the page has its port entries even when the application
    // is absent; the two searches below work on this same vector.
    c.entries = portEntries(slots, p);
    if (!p.containsApplication(kConnectionsApp)) return;
    c.input = findStoredPort(c.entries, storedPort(p, "Input Port"));
    c.output = findStoredPort(c.entries, storedPort(p, "Output Port"));
}

void fillMidi(const IProfile& p, MidiPageStruct& m) {
    if (p.containsApplication(kThruApp)) {
        long channel = integerOr(p, "Thru Channel", kThruApp, m.thruChannel);
        if (channel >= 0 && channel <= 16) m.thruChannel = int(channel);
        long velocity = integerOr(p, "Thru Velocity", kThruApp, m.thruVelocity);
        if (velocity >= 0 && velocity <= 127) m.thruVelocity = int(velocity);
    }
    if (p.containsApplication(kPatchNamesApp)) {
        if (p.containsKeyName("Patch Type", kPatchNamesApp))
            m.patchList =
                patchListIndex(m.patchLists, p.elementWithKey("Patch Type", kPatchNamesApp));
        // The key is tested first because -1 (neither button) must survive a missing key; the
        // fallback 0 would select the first range.
        if (p.containsKeyName("Patch Range", kPatchNamesApp))
            m.range = integerOr(p, "Patch Range", kPatchNamesApp, 0) != 0 ? 1 : 0;
    }
}

void fillAutostart(const IProfile& p, AutostartPageStruct& a) {
    const char* app = kAutostartApp;
    if (!p.containsApplication(app)) return;
    a.mixer = integerOr(p, "Mixer Window", app, a.mixer) != 0;
    a.bars = integerOr(p, "Bars Window", app, a.bars) != 0;
    a.controllers = integerOr(p, "Controllers Window", app, a.controllers) != 0;
    a.sysEx = integerOr(p, "SysEx Window", app, a.sysEx) != 0;
}

void fillAudio(const IProfile& p, AudioPageStruct& a) {
    const char* app = kAudioApp;
    if (!p.containsApplication(app)) return;
    if (p.containsKeyName("Mode", app)) a.mode = integerOr(p, "Mode", app, 2) == 2 ? 2 : 1;
    if (p.containsKeyName("Rate", app)) {
        long rate = integerOr(p, "Rate", app, 44100);
        // A rate other than the two higher ones becomes 11025, so a stored 8000 selects the lowest
        // button.
        a.rate = rate == 44100 || rate == 22050 ? int(rate) : 11025;
    }
    if (p.containsKeyName("Bits", app)) a.bits = integerOr(p, "Bits", app, 16) == 16 ? 16 : 8;
}

void fillAdvanced(const IProfile& p, AdvancedPageStruct& a) {
    const char* app = kAdvancedApp;
    if (!p.containsApplication(app)) return;
    long timer = integerOr(p, "Timer Sensitivity", app, a.timer);
    if (timer >= 1 && timer <= 250) a.timer = int(timer);
    if (p.containsKeyName("File Format", app)) {
        // The spin holds only these two; any other tag shows the initial "SMF".
        a.fileFormat = p.elementWithKey("File Format", app) == "KSeq" ? "KSeq" : "SMF";
    }
    // Read as a number and turned back into text to be compared with the list: 96 is 4 x 24 and is
    // taken, 100 is not a multiple of 24 and leaves 480.
    IString division(integerOr(p, "Division", app, a.division.asInt()));
    const auto& divisions = divisionList();
    if (std::find(divisions.begin(), divisions.end(), division) != divisions.end())
        a.division = division;
}

}  // namespace

long patchListIndex(const std::vector<IString>& lists, const IString& type) {
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (lists[i] == type) return long(i);
    return -1;
}

SettingsPagesStruct fillSettingsPages(const IProfile& settings, const std::vector<IString>& slots,
                                      const std::vector<IString>& patchLists) {
    SettingsPagesStruct pages;
    // Must precede fillMidi, which looks the stored patch type up in this list.
    pages.midi.patchLists = patchLists;
    fillConnections(settings, slots, pages.connections);
    fillMetronome(settings, pages.metronome);
    pages.colors = readColorsPage(settings);
    fillAudio(settings, pages.audio);
    fillAdvanced(settings, pages.advanced);
    fillAutostart(settings, pages.autostart);
    fillMidi(settings, pages.midi);
    return pages;
}

const std::vector<IString>& noteNameList() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid; a name's index is its note number.
    static const std::vector<IString> names = [] {
        std::vector<IString> list;
        for (int note = 0; note < 128; ++note) list.push_back(noteName(note));
        return list;
    }();
    return names;
}

const std::vector<IString>& divisionList() {
    static const std::vector<IString> texts = [] {
        std::vector<IString> list;
        // Starts at 1 so that 0 is not offered; the default 480 is step 20, index 19.
        for (int step = 1; step <= kDivisionSteps; ++step) list.emplace_back(step * kDivisionStep);
        return list;
    }();
    return texts;
}

const std::vector<IString>& fileFormatList() {
    // fillAdvanced spells out these two texts itself, so a further format has to be added there
    // too.
    static const std::vector<IString> texts = {"KSeq", "SMF"};
    return texts;
}

}  // namespace settings
