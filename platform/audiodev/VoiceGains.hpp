#pragma once
// The volume and pan law of a voice. Volume 0-64 scales the amplitude linearly (64 is full
// scale). Pan 0-255 is a constant-power law: 0 hard left, 255 hard right, and both 127 and
// 128 the exact middle, where each side gets cos(pi/4), -3 dB; a stereo file's two voices,
// panned hard apart, so play at full scale on their own side.

#include <cmath>

constexpr int voiceVolumeMaximum = 64;
constexpr int voicePanMaximum = 255;
constexpr int voicePanMiddle = 128;

inline double voiceVolumeGain(int volume) {
    return static_cast<double>(volume) / voiceVolumeMaximum;
}

// 0 (left) to 1 (right), with 127 and 128 both at one half.
inline double voicePanPlace(int pan) {
    if (pan <= 127) return 0.5 * pan / 127.0;
    return 0.5 + 0.5 * (pan - 128) / 127.0;
}

inline double voicePanLeftGain(int pan) {
    return std::cos(voicePanPlace(pan) * M_PI / 2);
}
inline double voicePanRightGain(int pan) {
    return std::sin(voicePanPlace(pan) * M_PI / 2);
}
