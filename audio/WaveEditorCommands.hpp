#pragma once
// One command of the wave editor's menu or tool bar on the wave, without a window: the
// edit buffer made, the range check, the operation on each channel, the store and the
// duration. The window asks the dialogs and passes their answers in. GUI thread.

#include <string>

#include "audio/WaveEditBuffer.hpp"

struct WaveCommandInput {
    unsigned long id = 0;  // a menu command id (the tool bar's buttons use the Edit items')
    long long start = 0;   // the selection, ordered
    long long end = 0;
    long long position = -1;  // the lower display's play position, -1 for none
    bool accepted = true;     // the command's dialog ended with 1 (Volume, the generators)
    int percent = 100;        // Volume
    double startHz = 0.0;     // the generators
    double endHz = 0.0;
};

struct WaveCommandResult {
    bool stored = false;  // new samples are in the wave
    std::string failure;  // why they could not be stored, else empty
};

// A wave whose samples cannot be edited: no left sample, or a length without data (a wave
// loaded with audio off). Every command leaves such a wave alone.
bool waveHasNoSamples(const WaveStruct& wave);

// Runs the command; ids that name no command change nothing.
WaveCommandResult runWaveCommand(WaveStruct& wave, const WaveCommandInput& input,
                                 WaveSamples& clipboard);

// The status line: sample width, channel mode, the left voice's frequency, the duration
// and the position.
std::string waveStatusText(const WaveStruct& wave, std::uint32_t frequency, long long position);
