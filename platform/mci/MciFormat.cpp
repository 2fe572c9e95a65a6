/*
 * Checks a recording format field by field and returns the code of the first field that fails, so
 * the order of the tests decides which error the program sees.
 */
#include "platform/mci/MciFormat.hpp"

#include "platform/mci/MciResult.hpp"

unsigned long mciCheckFormat(const MciWaveFormatStruct& format) {
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return mciInvalidBitsPerSample;
    if (format.samplesPerSec != 11025 && format.samplesPerSec != 22050 &&
        format.samplesPerSec != 44100)
        return mciInvalidSampleRate;
    if (format.channels != 1 && format.channels != 2) return mciInvalidChannels;
    return mciSuccess;
}

unsigned long mciCheckMixSetup(const MciMixSetupStruct& setup) {
    if (setup.formatTag != mciFormatTagPcm) return mciInvalidFormatTag;
    if (setup.formatMode != mciFormatModeRecord || setup.deviceType != mciDeviceTypeWaveAudio)
        return mciInvalidMode;
    MciWaveFormatStruct format = mciFormatOf(setup);
    // This must pass before blockAlign is used as a divisor, since zero channels would make it 0.
    // For 16-bit stereo it is 4: a buffer size of 4096 passes, 4098 does not.
    if (unsigned long result = mciCheckFormat(format)) return result;
    if (setup.bufferSize != 0 &&
        (setup.bufferSize % format.blockAlign() != 0 || setup.bufferSize > mciMaxBufferSize))
        return mciInvalidBufferSize;
    if (setup.numBuffers > mciMaxBuffers) return mciInvalidBufferCount;
    return mciSuccess;
}

MciWaveFormatStruct mciFormatOf(const MciMixSetupStruct& setup) {
    return {setup.bitsPerSample, setup.samplesPerSec, setup.channels};
}
