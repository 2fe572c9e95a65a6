#pragma once
// Checks of a recording format, for the device and for anyone who takes one from outside
// (a profile) before it reaches the device or a wave header.

#include "platform/mci/MciTypes.hpp"

// mciSuccess, or the code naming the first field that is not 8/16 bits, 11025/22050/44100
// samples per second, 1/2 channels.
unsigned long mciCheckFormat(const MciWaveFormatStruct& format);

// The same for a mix set-up, which also needs PCM, record mode and waveform audio, and a
// buffer size (when one is asked for) of whole frames, at most mciMaxBufferSize.
unsigned long mciCheckMixSetup(const MciMixSetupStruct& setup);

MciWaveFormatStruct mciFormatOf(const MciMixSetupStruct& setup);
