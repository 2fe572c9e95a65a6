// Loading and saving whole sequence files, side by side with libsmf's smf_load on the same
// three files: (a) 16 dense tracks of notes, controllers and pitch bends, (b) a conductor
// track of 24,000 tempo changes beside 8 tracks of notes, (c) one track of 2,000 System
// Exclusive messages of 10 to 5,000 bytes between short runs of notes. Each iteration loads
// the file with both, one after the other, and the medians are reported.

#include <benchmark/benchmark.h>
#include <glib.h>
#include <malloc.h>
#include <smf.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchStatistics.hpp"
#include "mainwin/SequenceContents.hpp"
#include "mainwin/SequenceFileReader.hpp"
#include "mainwin/SequenceFileWriter.hpp"
#include "platform/base/FileReplacementStream.hpp"
#include "platform/base/IFileReplacement.hpp"
#include "sequence/SequenceGlobals.hpp"

namespace {

using Bytes = std::vector<unsigned char>;

void put32(Bytes& out, std::uint32_t n) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<unsigned char>(n >> shift));
}

void putVarLen(Bytes& out, std::uint32_t value) {
    unsigned char groups[4];
    int count = 0;
    do {
        groups[count++] = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
    } while (value);
    while (count-- > 0)
        out.push_back(static_cast<unsigned char>(groups[count] | (count ? 0x80 : 0)));
}

struct FileBuilder {
    Bytes bytes;
    explicit FileBuilder(unsigned format, unsigned tracks) {
        for (char c : std::string("MThd")) bytes.push_back(static_cast<unsigned char>(c));
        put32(bytes, 6);
        for (unsigned v : {format, tracks, 480u}) {
            bytes.push_back(static_cast<unsigned char>(v >> 8));
            bytes.push_back(static_cast<unsigned char>(v));
        }
    }
    void addTrack(Bytes data) {
        for (unsigned char c : {0x00, 0xFF, 0x2F, 0x00}) data.push_back(c);
        for (char c : std::string("MTrk")) bytes.push_back(static_cast<unsigned char>(c));
        put32(bytes, static_cast<std::uint32_t>(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
    }
};

// Notes with running status and velocity-0 note-offs, a controller and a pitch bend now
// and then (each making the next note write its status again).
Bytes denseTrack(int channel, int events) {
    Bytes data;
    const unsigned char note = static_cast<unsigned char>(0x90 | channel);
    data.insert(data.end(), {0x00, note, 60, 100});
    for (int i = 1; i < events; ++i) {
        if (i % 16 == 7) {
            data.insert(data.end(), {0x00, static_cast<unsigned char>(0xB0 | channel), 7,
                                     static_cast<unsigned char>(i % 128)});
        } else if (i % 16 == 15) {
            data.insert(data.end(), {0x00, static_cast<unsigned char>(0xE0 | channel),
                                     static_cast<unsigned char>(i % 128), 0x40});
        } else {
            const bool statusNeeded = i % 16 == 8 || i % 16 == 0;
            putVarLen(data, i % 2 ? 60 : 0);
            if (statusNeeded) data.push_back(note);
            data.push_back(static_cast<unsigned char>(36 + i % 48));
            data.push_back(i % 2 ? 0 : 100);
        }
    }
    return data;
}

Bytes fileA() {
    FileBuilder file(1, 16);
    for (int t = 0; t < 16; ++t) file.addTrack(denseTrack(t, 1000000 / 16));
    return file.bytes;
}

Bytes fileB() {
    FileBuilder file(1, 9);
    Bytes conductor;
    for (int i = 0; i < 24000; ++i) {
        const std::uint32_t tempo = 400000 + static_cast<std::uint32_t>(i % 200) * 1000;
        putVarLen(conductor, i ? 125 : 0);
        conductor.insert(
            conductor.end(),
            {0xFF, 0x51, 0x03, static_cast<unsigned char>(tempo >> 16),
             static_cast<unsigned char>(tempo >> 8), static_cast<unsigned char>(tempo)});
    }
    file.addTrack(conductor);
    for (int t = 0; t < 8; ++t) {
        Bytes notes;
        for (int i = 0; i < 25000; ++i) {
            putVarLen(notes, i ? 60 : 0);
            if (i == 0) notes.push_back(static_cast<unsigned char>(0x90 | t));
            notes.insert(notes.end(), {static_cast<unsigned char>(40 + i % 40), 90});
            putVarLen(notes, 60);
            notes.insert(notes.end(), {static_cast<unsigned char>(40 + i % 40), 0});
        }
        file.addTrack(notes);
    }
    return file.bytes;
}

Bytes fileC() {
    FileBuilder file(0, 1);
    Bytes data;
    for (int i = 0; i < 2000; ++i) {
        for (int n = 0; n < 4; ++n)
            data.insert(data.end(), {0x10, 0x90, 60, static_cast<unsigned char>(n % 2 ? 0 : 90)});
        const std::uint32_t length = 10 + static_cast<std::uint32_t>((i * 2477) % 4991);
        data.insert(data.end(), {0x00, 0xF0});
        putVarLen(data, length);
        for (std::uint32_t k = 0; k + 1 < length; ++k)
            data.push_back(static_cast<unsigned char>(k % 128));
        data.push_back(0xF7);
    }
    file.addTrack(data);
    return file.bytes;
}

// The three files, written once into a private directory that goes when the program ends.
class BenchFiles {
  public:
    BenchFiles() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kestrune-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        m_dir = pattern;
    }
    ~BenchFiles() {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    const std::string& path(int which) {
        if (m_paths[which].empty())
            m_paths[which] = write(std::string(1, "abc"[which]), which == 0   ? fileA()
                                                                 : which == 1 ? fileB()
                                                                              : fileC());
        return m_paths[which];
    }
    std::string write(const std::string& name, const Bytes& bytes) {
        const std::string file = (m_dir / (name + ".mid")).string();
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return file;
    }

  private:
    std::filesystem::path m_dir;
    std::string m_paths[3];
};

BenchFiles& benchFiles() {
    static BenchFiles files;
    return files;
}

const std::string& filePath(int which) {
    return benchFiles().path(which);
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
std::size_t statusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::stoull(line.substr(key.size() + 1)) * 1024;
    return 0;
}

// The peak of the resident set while a load runs: what it made the machine hold. Room a
// track reserved and never wrote is not held. The heap's free pages go back first, or the
// load would reuse them unseen.
class ResidentPeak {
  public:
    ResidentPeak() {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        m_before = statusBytes("VmRSS");
    }
    double bytes() const { return static_cast<double>(statusBytes("VmHWM") - m_before); }

  private:
    std::size_t m_before = 0;
};

double millisecondsOf(const std::chrono::steady_clock::time_point& start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct Live {
    ISequence<IMidiTrack*> tracks;
    IAudioTrack audio;
    ~Live() { deleteTracks(tracks); }
};

// The whole load: header, tracks, texts, System Exclusive list, then the install with the
// meter and tempo maps.
void loadOurs(const std::string& path, Live& live) {
    SequenceContents contents;
    const SequenceReadResult result = loadSequenceFile(path, contents);
    if (result.code != 0) std::abort();
    installSequence(contents, live.tracks, live.audio, nullptr, nullptr);
}

void BM_LoadSideBySide(benchmark::State& state) {
    const std::string& path = filePath(static_cast<int>(state.range(0)));
    const auto fileSize = static_cast<double>(std::filesystem::file_size(path));
    std::vector<double> ours, theirs;
    for (auto _ : state) {
        {
            // The last load's program-wide list goes first: freeing it is no part of a load.
            resetSequenceGlobals();
            Live live;
            const auto start = std::chrono::steady_clock::now();
            loadOurs(path, live);
            const double ms = millisecondsOf(start);
            ours.push_back(ms);
            state.SetIterationTime(ms / 1000);
        }
        const auto start = std::chrono::steady_clock::now();
        smf_t* smf = smf_load(path.c_str());
        theirs.push_back(millisecondsOf(start));
        if (!smf) std::abort();
        smf_delete(smf);
    }
    const double oursMedian = median(ours), theirsMedian = median(theirs);
    state.counters["ours_ms"] = oursMedian;
    state.counters["libsmf_ms"] = theirsMedian;
    state.counters["faster_x"] = theirsMedian / oursMedian;
    state.counters["file_MB"] = fileSize / 1e6;

    // The heap a loaded song keeps, its peak while loading, and the playback lists; the
    // program-wide list of the last load goes first, or the new one only replaces it.
    resetSequenceGlobals();
    Live live;
    const std::size_t before = heapInUse();
    const ResidentPeak peak;
    loadOurs(path, live);
    const std::size_t loaded = heapInUse() - before;
    state.counters["heap_per_file_x"] = static_cast<double>(loaded) / fileSize;
    state.counters["peak_per_file_x"] = peak.bytes() / fileSize;
    for (IMidiTrack* track : live.tracks) track->buildPlaybackList();
    state.counters["with_playback_per_file_x"] =
        static_cast<double>(heapInUse() - before) / fileSize;
}
// Fewer rounds of (b), where libsmf takes seconds a load.
BENCHMARK(BM_LoadSideBySide)
    ->Arg(0)
    ->Arg(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(21);
BENCHMARK(BM_LoadSideBySide)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// One track of 3,000,000 events (9 MB): the heap it keeps and the peak while it is read,
// per event; a loaded event costs 24 bytes.
void BM_LargeTrackPeak(benchmark::State& state) {
    static const std::string path = [] {
        FileBuilder file(0, 1);
        file.addTrack(denseTrack(0, 3000000));
        return benchFiles().write("large", file.bytes);
    }();
    double kept = 0, peak = 0;
    for (auto _ : state) {
        SequenceContents contents;
        const std::size_t before = heapInUse();
        const ResidentPeak resident;
        if (loadSequenceFile(path, contents).code != 0) std::abort();
        kept = static_cast<double>(heapInUse() - before);
        peak = resident.bytes();
    }
    state.counters["kept_bytes_per_event"] = kept / 3000000;
    state.counters["peak_bytes_per_event"] = peak / 3000000;
}
BENCHMARK(BM_LargeTrackPeak)->Unit(benchmark::kMillisecond)->Iterations(3);

// Saving as the program does, into a replacement beside the file, without the flush to the
// disk and the rename that end a save: those measure the disk, not the writer.
void BM_Save(benchmark::State& state) {
    Live live;
    const std::string& path = filePath(static_cast<int>(state.range(0)));
    loadOurs(path, live);
    SequenceWriteInput input;
    input.tracks = &live.tracks;
    input.header = sequenceHeader;
    input.audio = &live.audio;
    std::size_t bytes = 0;
    for (auto _ : state) {
        IFileReplacement file(path + ".saved");
        FileReplacementStream out(file);
        if (!writeSequenceFile(out, input)) std::abort();
        bytes += std::filesystem::file_size(file.temporaryPath());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
