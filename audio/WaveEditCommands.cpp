/*
 * Applies the editing commands to the left sequence and, for a stereo wave, to the right one at
 * the same place. The clipboard is filled from the left channel only. These functions change the
 * buffer, not the wave, except updateDuration, which reads the wave's own sample and so belongs
 * after the store.
 */
#include "audio/WaveEditCommands.hpp"

bool selectionInWave(long long start, long long end, std::size_t count) {
    return start >= 0 && start <= end && end <= static_cast<long long>(count);
}

void copySelection(const IWaveEditBuffer& buffer, long long start, long long end,
                   WaveSamples& clipboard) {
    copyRange(buffer, start, end, clipboard);
}

bool deleteSelection(IWaveEditBuffer& buffer, long long start, long long end) {
    // The check comes before either channel is touched, so a refused selection leaves both whole.
    if (!selectionInWave(start, end, buffer.left.size())) return false;
    deleteRange(buffer.left, start, end);
    if (buffer.isStereo()) deleteRange(buffer.right, start, end);
    return true;
}

bool cutSelection(IWaveEditBuffer& buffer, long long start, long long end, WaveSamples& clipboard) {
    // copyRange includes its last index, hence the -1: a cut of [10, 20) copies samples 10 to 19,
    // and an empty selection copies nothing.
    copyRange(buffer, start, end - 1, clipboard);
    return deleteSelection(buffer, start, end);
}

void pasteClipboard(IWaveEditBuffer& buffer, const WaveSamples& clipboard, long long position) {
    insertRange(buffer.left, clipboard, position);
    if (buffer.isStereo()) insertRange(buffer.right, clipboard, position);
}

void updateDuration(WaveStruct& wave) {
    if (!wave.left || !wave.left->sample()) return;
    const SampleStruct& sample = *wave.left->sample();
    wave.left->setDuration(sample.rate ? static_cast<float>(sampleCountOf(sample)) /
                                             static_cast<float>(sample.rate)
                                       : 0.0f);
}
