// A take of 30 s at 44100 Hz, 16 bits, stereo through the recorder: the free-running test
// source, the device's capture thread, the take thread that writes the take file, and the
// wave save. "realtime" is how many times faster than real time a take goes through.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/recorder/IAudioRecorder.hpp"
#include "engine/recorder/WaveFileWriter.hpp"
#include "platform/mci/IMciTestSource.hpp"
#include "platform/profile/IProfile.hpp"
#include "platform/ui/IFileDialog.hpp"
#include "platform/ui/IMessageBox.hpp"

namespace {

constexpr std::uint64_t kSeconds = 30;
constexpr std::uint32_t kRate = 44100;
// Four bytes a frame, two channels of 16 bits, make 5,292,000 bytes a take.
constexpr std::uint64_t kBytes = kSeconds * kRate * 4;

// Made on first use, removed with everything in it when the program ends.
struct ScratchDirectory {
    ScratchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "recorder-bench-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        // mkdtemp writes the final name over the X characters, so it needs a writable, terminated
        // array; the copy from the string brings no terminator.
        name.push_back('\0');
        path = ::mkdtemp(name.data());
    }
    ~ScratchDirectory() {
        // The error code form reports a failed removal here instead of throwing out of a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

std::string scratchDirectory() {
    // Built on the first call and shared by both benchmarks, so the take, the saved wave and the
    // settings land in one place.
    static ScratchDirectory directory;
    return directory.path;
}

void setUpSurroundings() {
    // Must come before TMPDIR is changed: the directory is made under the system's temporary path,
    // which is itself looked up through TMPDIR.
    std::string root = scratchDirectory();
    setenv("KESTRUNE_CONFIG_DIR", root.c_str(), 1);
    setenv("TMPDIR", root.c_str(), 1);
    setenv("KESTRUNE_AUDIO_IN", "test", 1);
    // Made after the configuration directory is set, and before the caller builds its recorder, so
    // that the recorder can find these values.
    IProfile profile("SEQUENCE.INI");
    profile.addOrReplaceElementWithKey("Bits", 16, "Audio Recording");
    profile.addOrReplaceElementWithKey("Rate", long(kRate), "Audio Recording");
    profile.addOrReplaceElementWithKey("Mode", 2, "Audio Recording");
    MciTestSignalStruct signal;
    signal.kind = MciTestSignalStruct::ramp;
    signal.frameLimit = kSeconds * kRate;
    mciSetTestSignal(signal);
    // Both answerers reply at once, so saving a take does not wait for a person. root is captured
    // by value because the second one is called after this function has returned.
    IMessageBox::setTestAnswerer([](const IMessageBox::Question&) { return IMessageBox::yes; });
    IFileDialog::setTestAnswerer([root](const IFileDialog::Request&) {
        return IFileDialog::Answer{true, root + "/take.wav"};
    });
}

void recordAndSave(benchmark::State& state) {
    setUpSurroundings();
    IAudioRecorder recorder(nullptr);
    for (auto _ : state) {
        recorder.startRecording();
        // The signal ends after kBytes, which may leave the last buffer partly filled, so the wait
        // is for whole buffers only. With buffers of 65536 bytes it would be for 80 of them,
        // 5,242,880 bytes.
        std::uint64_t full = kBytes - kBytes % recorder.bufferSize();
        while (recorder.bytesRecorded() < full) std::this_thread::yield();
        recorder.stopRecording();
        recorder.saveTake();
        // Readies the recorder for the next pass and is part of the measured time.
        recorder.prepareRecording();
    }
    state.counters["realtime"] =
        benchmark::Counter(double(kSeconds) * state.iterations(), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(std::int64_t(kBytes) * state.iterations());
}
// Wall-clock time is used because the work is done on other threads while this one only waits.
BENCHMARK(recordAndSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void saveWave(benchmark::State& state) {
    std::string root = scratchDirectory();
    std::string take = root + "/bench.tmp";
    {
        // The inner block frees the 5 MB of filler before the timing starts; the take file is
        // written once and read by every pass.
        std::vector<char> bytes(kBytes, 0x55);
        FILE* file = std::fopen(take.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    for (auto _ : state) WaveFileWriter::save(root + "/saved.wav", {16, kRate, 2}, take);
    state.SetBytesProcessed(std::int64_t(kBytes) * state.iterations());
}
BENCHMARK(saveWave)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
