#pragma once
// The editor's Cut, Copy, Paste and Delete on an edit buffer. A selection is [start, end)
// in samples, start not greater than end.

#include "audio/WaveEditBuffer.hpp"

// Start at least 0 and end at most the sample count: the commands that change samples
// run only then.
bool selectionInWave(long long start, long long end, std::size_t count);

void copySelection(const IWaveEditBuffer& buffer, long long start, long long end,
                   WaveSamples& clipboard);
// False when the selection lies outside the wave (the clipboard is filled all the same).
bool deleteSelection(IWaveEditBuffer& buffer, long long start, long long end);
// The clipboard holds exactly the samples removed, so a Paste at start gives them back.
bool cutSelection(IWaveEditBuffer& buffer, long long start, long long end, WaveSamples& clipboard);
// The left clipboard goes into every channel at the play position (-1 for none).
void pasteClipboard(IWaveEditBuffer& buffer, const WaveSamples& clipboard, long long position);

// The left channel's duration after a command changed its length: sample count over the
// sample's rate (0 for a rate of 0).
void updateDuration(WaveStruct& wave);
