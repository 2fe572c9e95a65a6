/*
 * Loads the recording format from the profile and hands it on as a wave format record. When the
 * application is absent, read stores the defaults and returns them without reporting a problem.
 * Otherwise checkedKey judges the three keys one by one, so a bad rate costs neither the bits nor
 * the mode.
 */
#include "engine/recorder/AudioRecordingSettings.hpp"

#include "platform/profile/IProfile.hpp"

namespace {

// One key: its value when it is there, an integer and valid; else the default and a line.
long checkedKey(IProfile& profile, const char* key, long fallback, bool (*isValid)(long),
                const char* allowed, std::vector<IString>& problems) {
    // The pieces join into one line, such as: "Audio Recording" "Rate" 48000 is not 11025, 22050
    // or 44100; 22050 is used.
    IString where = IString("\"") + AudioRecordingSettings::application + "\" \"" + key + "\"";
    IString instead = IString("; ") + IString(fallback) + " is used.";
    // Asked before the conversion, so that an absent key and one that is not a number get
    // different lines.
    if (!profile.containsKeyName(key, AudioRecordingSettings::application)) {
        problems.push_back(where + " is missing" + instead);
        return fallback;
    }
    long value = 0;
    try {
        value = profile.integerWithKey(key, AudioRecordingSettings::application);
    } catch (const IException&) {
        problems.push_back(where + " is not an integer" + instead);
        return fallback;
    }
    if (!isValid(value)) {
        problems.push_back(where + " " + IString(value) + " is not " + allowed + instead);
        return fallback;
    }
    return value;
}

}  // namespace

AudioRecordingSettings AudioRecordingSettings::read(IProfile& profile,
                                                    std::vector<IString>& problems) {
    AudioRecordingSettings settings;
    if (!profile.containsApplication(application)) {
        // The three defaults are written inside one transaction, which ends with the commit.
        IProfile::Transaction writing(profile);
        profile.addOrReplaceElementWithKey(bitsKey, defaultBits, application);
        profile.addOrReplaceElementWithKey(rateKey, defaultRate, application);
        profile.addOrReplaceElementWithKey(modeKey, defaultMode, application);
        writing.commit();
        return settings;
    }
    settings.m_bits = checkedKey(profile, bitsKey, defaultBits, isValidBits, "8 or 16", problems);
    settings.m_rate =
        checkedKey(profile, rateKey, defaultRate, isValidRate, "11025, 22050 or 44100", problems);
    settings.m_mode =
        checkedKey(profile, modeKey, defaultMode, isValidMode, "1 (mono) or 2 (stereo)", problems);
    return settings;
}

// The casts lose nothing, because each member holds either its default or a value that passed its
// check. The mode doubles as the channel count.
MciWaveFormatStruct AudioRecordingSettings::format() const {
    return {static_cast<std::uint32_t>(m_bits), static_cast<std::uint32_t>(m_rate),
            static_cast<std::uint32_t>(m_mode)};
}
