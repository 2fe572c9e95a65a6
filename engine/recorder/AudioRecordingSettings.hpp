#pragma once
// The format in which the audio recorder records: "Audio Recording" in SEQUENCE.INI,
// checked before it reaches the device or a wave header. The settings notebook writes the
// same keys and may use the checks here.

#include <vector>

#include "platform/base/IString.hpp"
#include "platform/mci/MciTypes.hpp"

class IProfile;

class AudioRecordingSettings {
  public:
    // The profile's application and keys.
    static constexpr const char* application = "Audio Recording";
    static constexpr const char* bitsKey = "Bits";
    static constexpr const char* rateKey = "Rate";
    static constexpr const char* modeKey = "Mode";

    // What a first run writes, and what stands in for a missing or bad value.
    static constexpr long defaultBits = 16;
    static constexpr long defaultRate = 22050;
    static constexpr long defaultMode = 1;

    static bool isValidBits(long bits) { return bits == 8 || bits == 16; }
    static bool isValidRate(long rate) { return rate == 11025 || rate == 22050 || rate == 44100; }
    static bool isValidMode(long mode) { return mode == 1 || mode == 2; }

    // Reads the application from the profile; when it is missing, writes the defaults and
    // uses them. A key that is missing, not an integer or out of range gives its default,
    // and a line for the user in problems; the profile is then left as it is.
    static AudioRecordingSettings read(IProfile& profile, std::vector<IString>& problems);

    long bits() const { return m_bits; }
    long rate() const { return m_rate; }
    long mode() const { return m_mode; }
    MciWaveFormatStruct format() const;

  private:
    long m_bits = defaultBits;
    long m_rate = defaultRate;
    long m_mode = defaultMode;  // channels: 1 mono, 2 stereo
};
