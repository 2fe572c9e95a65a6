/*
 * Turns the profile's texts and numbers into the settings structs and fills a new profile with its
 * first values. Small helpers look up a key and supply a fallback, one reader per application
 * builds its struct on them, and readStartupSettings joins the results. Numbers with a limited
 * range are corrected while they are read, so later code gets usable values. readStartupSettings
 * is told whether this is a first run instead of asking isFirstRun itself, because
 * writeFirstRunSettings adds "Colors" and so changes that answer.
 */
#include "mainwin/StartupSettings.hpp"

#include "platform/profile/IProfile.hpp"

namespace {

// Profile names of the colour pairs, in GridColorSettings' order.
constexpr const char* kPairNames[GridColorSettings::pairCount] = {
    "Title", "No", "Punch", "TName", "Channel", "Bank", "Trans", "Mute", "Loop", "Port", "Vol"};
// The profile's own order of the 22 keys: Fore then Back, pair by pair.
constexpr GridColorSettings::Pair kProfileOrder[] = {
    GridColorSettings::title,   GridColorSettings::punch, GridColorSettings::tName,
    GridColorSettings::channel, GridColorSettings::no,    GridColorSettings::bank,
    GridColorSettings::trans,   GridColorSettings::mute,  GridColorSettings::loop,
    GridColorSettings::port,    GridColorSettings::vol};

// Default placements hang from the bottom of the screen: the top edge is the screen height less
// one of these heights. The FirstRun values are stored for the next start and differ from the
// defaults used when no placement is stored.
constexpr int kPlacementX = 30;
constexpr int kNormalHeight = 618;
constexpr int kCompactHeight = 700;
constexpr int kPlacementWidth = 692;
constexpr int kFirstRunYOffset = 588;
constexpr int kFirstRunWidth = 627;
constexpr int kFirstRunHeight = 568;
constexpr int kCompactScreenWidth = 800;
constexpr int kMixerX = 1;
constexpr int kMixerWidth = 808;
constexpr int kMixerHeight = 583;

// Falls back in two cases, a missing key and a value that cannot be read as an integer, so one
// damaged entry costs only its own setting. The range is not looked at here; callers that need one
// check the result.
long intOr(const IProfile& profile, const char* key, const char* application, long fallback) {
    if (!profile.containsKeyName(key, application)) return fallback;
    try {
        return profile.integerWithKey(key, application);
    } catch (const IAccessError&) {
        return fallback;  // not a 4-byte integer
    }
}

// The fallback stands in only for a missing key. A text that is present is returned as stored, so
// a caller that accepts only certain texts must check it, as readAdvanced does with the file
// format.
IString textOr(const IProfile& profile, const char* key, const char* application,
               const IString& fallback) {
    if (!profile.containsKeyName(key, application)) return fallback;
    return profile.elementWithKey(key, application);
}

// Coordinates count only as a pair: with one half missing the caller keeps both defaults instead
// of mixing a stored value with a computed one.
bool hasBoth(const IProfile& profile, const char* application, const char* a, const char* b) {
    return profile.containsKeyName(a, application) && profile.containsKeyName(b, application);
}

IString foreKey(GridColorSettings::Pair pair) {
    return IString(kPairNames[pair]) + " Fore";
}
IString backKey(GridColorSettings::Pair pair) {
    return IString(kPairNames[pair]) + " Back";
}

// Each key falls back on its own, so a profile with some colours missing keeps the ones it has.
// The mask cuts every value to 24 bits: a stored -1 becomes 0xFFFFFF.
void readColors(const IProfile& profile, GridColorSettings& colors) {
    GridColorSettings defaults = firstRunColors();
    for (auto pair : kProfileOrder) {
        colors.pairs[pair].foreground = std::uint32_t(intOr(profile, foreKey(pair), "Colors",
                                                            defaults.pairs[pair].foreground)) &
                                        0xFFFFFF;
        colors.pairs[pair].background = std::uint32_t(intOr(profile, backKey(pair), "Colors",
                                                            defaults.pairs[pair].background)) &
                                        0xFFFFFF;
    }
    // Colours just loaded match the profile, so they start as unchanged.
    colors.colorsChanged = 0;
}

// Position and size are separate pairs, so either can come from the profile while the other stays
// at its default. With neither stored, a screen 768 high gives y = 768 - 583 = 185 and the
// rectangle (1, 185) to (809, 768).
IRectangle readMixerRectangle(const IProfile& profile, int screenHeight) {
    int x = kMixerX, y = screenHeight - kMixerHeight;
    int width = kMixerWidth, height = kMixerHeight;
    if (hasBoth(profile, "MixerPos", "XValue", "YValue")) {
        x = int(profile.integerWithKey("XValue", "MixerPos"));
        y = int(profile.integerWithKey("YValue", "MixerPos"));
    }
    if (hasBoth(profile, "MixerSize", "Width", "Height")) {
        width = int(profile.integerWithKey("Width", "MixerSize"));
        height = int(profile.integerWithKey("Height", "MixerSize"));
    }
    return IRectangle(x, y, x + width, y + height);
}

void readHistory(const IProfile& profile, IString (&history)[kHistoryEntries]) {
    for (int i = 0; i < kHistoryEntries; ++i) {
        // Keys count from 1 and the array from 0: "File1" fills history[0]. A missing key leaves
        // an empty text in its slot, so later entries keep their places.
        IString key = "File" + IString(i + 1);
        history[i] = textOr(profile, key, "File History", "");
    }
}

// A fresh struct supplies the fallback for each key, which keeps the defaults in one place, shared
// with writeFirstRunSettings.
MetronomeSettingsStruct readMetronome(const IProfile& profile) {
    MetronomeSettingsStruct m;
    const char* app = "Metronome";
    m.midiOut = textOr(profile, "MIDI Out", app, m.midiOut);
    m.waveFile = textOr(profile, "Wave File", app, m.waveFile);
    m.channel = int(intOr(profile, "MIDI Channel", app, m.channel));
    // Channels here run from 1 to 16; a stored 0 or 17 goes back to the default 16.
    if (m.channel < 1 || m.channel > 16) m.channel = MetronomeSettingsStruct().channel;
    m.note = int(intOr(profile, "Note", app, m.note));
    m.volume = int(intOr(profile, "Volume", app, m.volume));
    m.countoff = int(intOr(profile, "Countoff", app, m.countoff));
    m.onPlayback = int(intOr(profile, "Playback", app, m.onPlayback));
    m.onRecord = int(intOr(profile, "Record", app, m.onRecord));
    return m;
}

// Without the application the struct returns with its defaults and present false, which lets the
// caller tell "nothing stored" from stored values that equal the defaults. The profile is not
// const because a bad division is written back.
AdvancedSettingsStruct readAdvanced(IProfile& profile) {
    AdvancedSettingsStruct a;
    const char* app = "Advanced";
    if (!profile.containsApplication(app)) return a;
    a.present = true;
    long interval = intOr(profile, "Timer Sensitivity", app, kDefaultTimerInterval);
    // A timer interval must be positive, so zero and negative values give the default.
    a.timerInterval = interval <= 0 ? kDefaultTimerInterval : int(interval);
    a.fileFormat = checkedFileFormat(textOr(profile, "File Format", app, a.fileFormat));
    // The key is tested first so that a missing division is not written into the profile. A value
    // that is no integer reads as 0, becomes 480 and is stored; a good one such as 96 comes back
    // unchanged and causes no write.
    if (profile.containsKeyName("Division", app)) {
        long stored = intOr(profile, "Division", app, 0);
        a.division = checkedDivision(stored);
        if (a.division != stored) profile.addOrReplaceElementWithKey("Division", a.division, app);
    }
    return a;
}

// All windows at 0 can be a stored choice, so present, not the values, tells whether the
// application exists.
AutostartSettingsStruct readAutostart(const IProfile& profile) {
    AutostartSettingsStruct s;
    const char* app = "Autostart";
    if (!profile.containsApplication(app)) return s;
    s.present = true;
    s.mixer = int(intOr(profile, "Mixer Window", app, 0));
    s.bars = int(intOr(profile, "Bars Window", app, 0));
    s.controllers = int(intOr(profile, "Controllers Window", app, 0));
    s.sysEx = int(intOr(profile, "SysEx Window", app, 0));
    return s;
}

ThruSettingsStruct readThru(const IProfile& profile) {
    ThruSettingsStruct t;
    const char* app = "MIDI Thru";
    if (!profile.containsApplication(app)) return t;
    t.present = true;
    t.channel = int(intOr(profile, "Thru Channel", app, 0));
    t.velocity = unsigned(intOr(profile, "Thru Velocity", app, 0));
    return t;
}

}  // namespace

// Sets one pair everywhere, then overrides three entries. The result serves both as the values
// written on a first run and as the fallbacks in readColors, so a change here affects old profiles
// with missing keys too.
GridColorSettings firstRunColors() {
    GridColorSettings colors;
    for (auto& pair : colors.pairs) pair = GridColorPairStruct{0xFFFFFF, 0x000000};
    colors.pairs[GridColorSettings::title].background = 0x808000;
    colors.pairs[GridColorSettings::tName].foreground = 0x3558FB;
    colors.pairs[GridColorSettings::vol].foreground = 0xF70600;
    return colors;
}

bool isCompactScreen(int screenWidth) {
    return screenWidth <= kCompactScreenWidth;
}

// On a 1024 x 768 screen without stored values this gives (30, 150) to (722, 768). On 800 x 600
// the compact height gives y = 600 - 700 = -100, so the top lies above the screen and the bottom
// edge still meets 600.
IRectangle mainWindowPlacement(const IProfile& profile, const ISize& screen) {
    bool compact = isCompactScreen(screen.width());
    int height = compact ? kCompactHeight : kNormalHeight;
    int x = kPlacementX, y = screen.height() - height, width = kPlacementWidth;
    if (hasBoth(profile, "WindowPos", "XValue", "YValue")) {
        x = int(profile.integerWithKey("XValue", "WindowPos"));
        y = int(profile.integerWithKey("YValue", "WindowPos"));
    }
    // Width and height are accepted together: if either is zero or negative, both defaults stay.
    if (hasBoth(profile, "WindowSize", "Width", "Height")) {
        long w = profile.integerWithKey("Width", "WindowSize");
        long h = profile.integerWithKey("Height", "WindowSize");
        // A size no window can have is no placement.
        if (w > 0 && h > 0) {
            width = int(w);
            height = int(h);
        }
    }
    return IRectangle(x, y, x + width, y + height);
}

bool isFirstRun(const IProfile& profile) {
    return profile.numberOfApplications() == 0 || !profile.containsApplication("Colors");
}

// All entries are written inside one transaction, committed after the last. "Colors" belongs to
// the same group, and its presence is what makes the next start an ordinary one.
void writeFirstRunSettings(IProfile& profile, const IString& firstInstance, int screenHeight) {
    IProfile::Transaction transaction(profile);
    IString port = firstInstance.isEmpty() ? IString(kNoPortAvailable) : firstInstance;
    profile.addOrReplaceElementWithKey("Input Port", port, "Connections");
    profile.addOrReplaceElementWithKey("Output Port", port, "Connections");
    profile.addOrReplaceElementWithKey("Patch Type", "General MIDI", "Patch Names");
    profile.addOrReplaceElementWithKey("Patch Range", 0, "Patch Names");
    profile.addOrReplaceElementWithKey("XValue", kPlacementX, "WindowPos");
    // Relative to the bottom like the defaults: a height of 768 stores 180, and with the height
    // 568 the window ends at 748, 20 pixels above the edge.
    profile.addOrReplaceElementWithKey("YValue", screenHeight - kFirstRunYOffset, "WindowPos");
    profile.addOrReplaceElementWithKey("Width", kFirstRunWidth, "WindowSize");
    profile.addOrReplaceElementWithKey("Height", kFirstRunHeight, "WindowSize");
    MetronomeSettingsStruct m;
    const char* app = "Metronome";
    profile.addOrReplaceElementWithKey("Speakers", "0", app);
    profile.addOrReplaceElementWithKey("MIDI Out", m.midiOut, app);
    profile.addOrReplaceElementWithKey("Wave File", m.waveFile, app);
    profile.addOrReplaceElementWithKey("MIDI Channel", m.channel, app);
    profile.addOrReplaceElementWithKey("Note", m.note, app);
    profile.addOrReplaceElementWithKey("Note Name", "C5", app);
    profile.addOrReplaceElementWithKey("Volume", m.volume, app);
    profile.addOrReplaceElementWithKey("Countoff", m.countoff, app);
    profile.addOrReplaceElementWithKey("Playback", m.onPlayback, app);
    profile.addOrReplaceElementWithKey("Record", m.onRecord, app);
    GridColorSettings colors = firstRunColors();
    // Walks the profile's order, not the enumeration's, so the keys are added in the sequence the
    // profile uses.
    for (auto pair : kProfileOrder) {
        profile.addOrReplaceElementWithKey(foreKey(pair), colors.pairs[pair].foreground, "Colors");
        profile.addOrReplaceElementWithKey(backKey(pair), colors.pairs[pair].background, "Colors");
    }
    transaction.commit();
}

// On a first run the history and port names stay as the struct creates them. The colours are set
// before the test, so they are filled on both paths.
StartupSettingsStruct readStartupSettings(IProfile& profile, int screenHeight, bool firstRun) {
    StartupSettingsStruct s;
    s.firstRun = firstRun;
    s.colors = firstRunColors();
    if (!firstRun) {
        readColors(profile, s.colors);
        if (!profile.containsApplication("Drum Grid"))
            profile.addOrReplaceElementWithKey("Default", kDefaultDrumList, "Drum Grid");
        readHistory(profile, s.history);
        s.inputPortName = textOr(profile, "Input Port", "Connections", kUnknownPort);
        s.outputPortName = textOr(profile, "Output Port", "Connections", kUnknownPort);
    }
    // On a first run too, so the mixer never opens as an empty rectangle.
    s.mixerRectangle = readMixerRectangle(profile, screenHeight);
    s.metronome = readMetronome(profile);
    s.advanced = readAdvanced(profile);
    // The colour settings carry their own copies of format and division. They must be taken after
    // readAdvanced, which has already corrected both.
    s.colors.fileFormat = s.advanced.fileFormat;
    s.colors.division = s.advanced.division;
    s.autostart = readAutostart(profile);
    s.thru = readThru(profile);
    s.patchNames = readPatchNames(profile);
    return s;
}

// The test is made on the long value, before narrowing, so a huge number cannot wrap into the
// range. 960 is kept; 0 and 961 give 480.
int checkedDivision(long division) {
    return division < kMinimumDivision || division > kMaximumDivision ? 480 : int(division);
}

// Anything that is not "KSeq", an empty text included, ends as a standard MIDI file.
IString checkedFileFormat(const IString& format) {
    return format == "KSeq" ? IString("KSeq") : IString("MThd");
}

PatchNamesSettingsStruct readPatchNames(const IProfile& profile) {
    PatchNamesSettingsStruct p;
    const char* app = "Patch Names";
    if (!profile.containsApplication(app)) return p;
    p.present = true;
    // The range is a two-way switch: any nonzero number, such as 5 or -1, becomes 1.
    p.range = intOr(profile, "Patch Range", app, 0) != 0 ? 1 : 0;
    p.type = textOr(profile, "Patch Type", app, p.type);
    return p;
}
