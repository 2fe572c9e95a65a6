#pragma once
// Helpers of the wave-sound tests: the audio library started on the offline output with the
// program's voice counters, a private temporary folder, and wave files made there by sox.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/wave/IWaveSound.hpp"
#include "platform/audiodev/AudioDevice.hpp"
#include "tests/support/TemporaryDirectory.hpp"

namespace wavetest {

using Bytes = std::vector<unsigned char>;

inline Bytes readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class WaveLibrary : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("KESTRUNE_AUDIO", "offline", 1);
        ASSERT_EQ(audioStartup(), audioSuccess);
        ASSERT_EQ(audioSetupOutput({audioDefaultDevice, audioFormat16BitStereo, audioOutputRate}),
                  audioSuccess);
        ASSERT_EQ(audioReserveVoices(audioMaximumVoices), audioSuccess);
        reservedAudioVoices = audioMaximumVoices;
        freeAudioVoices = audioMaximumVoices;
        m_directory = std::make_unique<TemporaryDirectory>("kestrune-wave");
        m_dir = m_directory->path();
    }
    void TearDown() override {
        reservedAudioVoices = 0;
        freeAudioVoices = 0;
        audioShutdown();
        m_directory.reset();
    }

    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    // sox makes the files of the tests that need it; where it is missing they are skipped.
    static bool haveSox() { return std::system("sox --version >/dev/null 2>&1") == 0; }

    // A sine of the given kind made by sox.
    std::string soxSine(const std::string& name, int bits, int channels, int rate,
                        double seconds = 0.1, const std::string& encoding = "signed-integer") {
        const std::string out = path(name);
        const std::string command = "sox -q -n -r " + std::to_string(rate) + " -e " + encoding +
                                    " -b " + std::to_string(bits) + " -c " +
                                    std::to_string(channels) + " '" + out + "' synth " +
                                    std::to_string(seconds) + " sine 440 2>/dev/null";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << "sox failed: " << command;
        return out;
    }
    // A wave file of the given raw sample bytes, made by sox.
    std::string soxFromRaw(const std::string& name, const Bytes& raw, int bits, int channels,
                           int rate) {
        const std::string in = path(name + ".raw");
        writeFile(in, raw);
        const std::string out = path(name);
        const std::string encoding = bits == 8 ? "unsigned-integer" : "signed-integer";
        const std::string command = "sox -q -t raw -r " + std::to_string(rate) + " -e " + encoding +
                                    " -b " + std::to_string(bits) + " -c " +
                                    std::to_string(channels) + " '" + in + "' '" + out +
                                    "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << "sox failed: " << command;
        return out;
    }

    std::unique_ptr<TemporaryDirectory> m_directory;
    std::filesystem::path m_dir;
};

}  // namespace wavetest
