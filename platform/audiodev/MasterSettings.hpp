#pragma once
// The master controls of the output (values 0-255) and what each value means. The library
// starts neutral: full volume, flat treble and bass, no reverb.

enum AudioMasterControl {
    audioMasterVolume = 1,
    audioMasterTreble = 2,
    audioMasterBass = 3,
    audioMasterReverb = 5
};

constexpr int masterControlCount = 4;
// The place of a control among the four, in the order of the enumeration; -1 for a number
// that names none.
constexpr int masterSlot(int control) {
    switch (control) {
        case audioMasterVolume:
            return 0;
        case audioMasterTreble:
            return 1;
        case audioMasterBass:
            return 2;
        case audioMasterReverb:
            return 3;
        default:
            return -1;
    }
}
constexpr AudioMasterControl masterControls[masterControlCount] = {
    audioMasterVolume, audioMasterTreble, audioMasterBass, audioMasterReverb};

constexpr int masterValueMaximum = 255;
constexpr int masterVolumeNeutral = 255;
constexpr int masterToneNeutral = 128;
constexpr int masterReverbNeutral = 0;
// By masterSlot.
constexpr int masterNeutralValues[masterControlCount] = {masterVolumeNeutral, masterToneNeutral,
                                                         masterToneNeutral, masterReverbNeutral};
constexpr double masterToneRangeDecibels = 12.0;
constexpr double bassCornerHz = 250.0;
constexpr double trebleCornerHz = 4000.0;

// An audio taper: 255 is unity, 128 about -12 dB, 0 silence.
inline double masterVolumeGain(int value) {
    double share = static_cast<double>(value) / masterValueMaximum;
    return share * share;
}

// 128 flat, 0 -12 dB, 255 about +12 dB.
inline double masterToneDecibels(int value) {
    return (value - masterToneNeutral) * masterToneRangeDecibels / masterToneNeutral;
}

inline double masterReverbAmount(int value) {
    return static_cast<double>(value) / masterValueMaximum;
}
