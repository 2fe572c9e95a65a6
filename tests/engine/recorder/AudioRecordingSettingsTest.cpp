/*
 * Checks how the recording format is read from the profile when the application is missing, when
 * its values are valid and when one value is bad. The tests go through the same path: they prepare
 * SEQUENCE.INI, open a profile on it, hand that to the read together with an empty list, and then
 * compare the settings with the problems collected there. What the read stores in the profile is
 * checked as well as what it returns.
 */
#include "engine/recorder/AudioRecordingSettings.hpp"

#include "tests/engine/recorder/RecorderFixture.hpp"

namespace {

class RecordingSettings : public RecorderFixture {};

}  // namespace

// Without "Audio Recording" the defaults 16, 22050, 1 are written and used, with no complaint.
TEST_F(RecordingSettings, MissingApplicationWritesDefaults) {
    IProfile profile("SEQUENCE.INI");
    std::vector<IString> problems;
    AudioRecordingSettings settings = AudioRecordingSettings::read(profile, problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(settings.bits(), 16);
    EXPECT_EQ(settings.rate(), 22050);
    EXPECT_EQ(settings.mode(), 1);
    // Reading the keys back shows that the defaults were stored, not just returned.
    EXPECT_EQ(profile.integerWithKey("Bits", "Audio Recording"), 16);
    EXPECT_EQ(profile.integerWithKey("Rate", "Audio Recording"), 22050);
    EXPECT_EQ(profile.integerWithKey("Mode", "Audio Recording"), 1);
}

// Every format the recorder offers is read as it stands.
TEST_F(RecordingSettings, ValidFormatsAreTaken) {
    for (long bits : {8, 16})
        for (long rate : {11025, 22050, 44100})
            for (long mode : {1, 2}) {
                writeFormat(bits, rate, mode);
                IProfile profile("SEQUENCE.INI");
                std::vector<IString> problems;
                AudioRecordingSettings settings = AudioRecordingSettings::read(profile, problems);
                EXPECT_TRUE(problems.empty());
                MciWaveFormatStruct format = settings.format();
                EXPECT_EQ(format.bitsPerSample, std::uint32_t(bits));
                EXPECT_EQ(format.samplesPerSec, std::uint32_t(rate));
                EXPECT_EQ(format.channels, std::uint32_t(mode));
            }
}

// The value counts only for integer rows; text and missing rows carry an unused 0. The problem may
// be the whole line or just a part, since it is searched for within the reported text.
struct BadValueCase {
    enum How { integer, text, missing };
    const char* key;
    How how;
    long value;
    const char* problem;  // what the line for the user says
};

const BadValueCase kBadValues[] = {
    {"Bits", BadValueCase::integer, 12,
     "\"Audio Recording\" \"Bits\" 12 is not 8 or 16; 16 is used."},
    {"Bits", BadValueCase::integer, 0, "\"Bits\" 0 is not 8 or 16"},
    {"Bits", BadValueCase::integer, -16, "\"Bits\" -16 is not 8 or 16"},
    {"Rate", BadValueCase::integer, 48000,
     "\"Rate\" 48000 is not 11025, 22050 or 44100; 22050 is used."},
    {"Rate", BadValueCase::integer, 0, "\"Rate\" 0 is not"},
    {"Mode", BadValueCase::integer, 0, "\"Mode\" 0 is not 1 (mono) or 2 (stereo); 1 is used."},
    {"Mode", BadValueCase::integer, 6, "\"Mode\" 6 is not"},
    {"Rate", BadValueCase::text, 0, "\"Rate\" is not an integer; 22050 is used."},
    {"Mode", BadValueCase::missing, 0, "\"Mode\" is missing; 1 is used."},
};

// A missing, non-integer or out-of-range value gives its default and a line naming the key
// and value; the other keys keep their values and the profile is left as it is.
TEST_F(RecordingSettings, BadValuesFallBackAndAreReported) {
    for (const BadValueCase& bad : kBadValues) {
        SCOPED_TRACE(bad.problem);
        // All three values are valid and differ from the defaults 16, 22050 and 1, so a key that
        // fell back can be told from one that was kept.
        writeFormat(8, 44100, 2);
        {
            IProfile profile("SEQUENCE.INI");
            // The text holds the digits of a valid rate and is still reported, because the entry
            // was stored as a string and not as an integer.
            if (bad.how == BadValueCase::text)
                profile.addOrReplaceElementWithKey(bad.key, IString("22050"), "Audio Recording");
            else if (bad.how == BadValueCase::missing)
                profile.deleteElementWithKey(bad.key, "Audio Recording");
            else
                profile.addOrReplaceElementWithKey(bad.key, bad.value, "Audio Recording");
        }
        IProfile profile("SEQUENCE.INI");
        // Taken after the row's own change, so an equal count at the end means the read itself
        // wrote nothing.
        unsigned long writes = profile.writeCount();
        std::vector<IString> problems;
        AudioRecordingSettings settings = AudioRecordingSettings::read(profile, problems);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].str().find(bad.problem), std::string::npos) << problems[0].str();
        std::string key = bad.key;
        // Only the spoiled key shows its default: the row with Rate 48000 must give 8, 22050 and
        // 2.
        EXPECT_EQ(settings.bits(), key == "Bits" ? 16 : 8);
        EXPECT_EQ(settings.rate(), key == "Rate" ? 22050 : 44100);
        EXPECT_EQ(settings.mode(), key == "Mode" ? 1 : 2);
        EXPECT_EQ(profile.writeCount(), writes);
    }
}
