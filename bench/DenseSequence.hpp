#pragma once
// The dense sequence the engine benchmarks play: a conductor track and 16 tracks of
// sixteenth notes at 120 bpm, one channel and key each.

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/wrapper/IRealTimeMidi.hpp"
#include "sequence/IMidiTrack.hpp"
#include "sequence/MidiTables.hpp"

inline constexpr int kTracks = 16;
inline constexpr int kSixteenth = 120;  // ticks at 480 per quarter, 125 ms at 120 bpm
inline constexpr double kMsPerTick = 500.0 / 480.0;

// KESTRUNE_BENCH_SECONDS, else the benchmark's own length.
inline int secondsOfMusic(int byDefault) {
    const char* text = std::getenv("KESTRUNE_BENCH_SECONDS");
    const int seconds = text ? std::atoi(text) : byDefault;
    return seconds > 0 ? seconds : byDefault;
}

// The wrapper brought up in the program's order, its output the named device (empty: the
// first); null when that output is not there.
inline std::unique_ptr<IRealTimeMidi> bringUpMidi(const IString& output) {
    auto midi = std::make_unique<IRealTimeMidi>(0, 0);
    midi->enableHardware();
    midi->createApplicationInstances();
    midi->startTimer();
    midi->linkInstances();
    midi->selectInput(IString(""));
    if (midi->selectOutput(output) != 0) return nullptr;
    return midi;
}

// Eight notes a second a track; with offGrid track t starts t ticks late, so its notes
// fall between the timer's steps. Playback lists are built.
inline std::vector<std::unique_ptr<IMidiTrack>> denseTracks(IRealTimeMidi* midi, int notesPerTrack,
                                                            bool offGrid = false) {
    auto addNote = [](IMidiTrack& track, int delta, int status, int key, int velocity) {
        CEvent::Bytes bytes;
        for (int byte : {status, key, velocity}) bytes.addAsLast(static_cast<unsigned char>(byte));
        track.appendEvent(CEvent(delta, static_cast<char>(kKindChannel), bytes));
    };
    std::vector<std::unique_ptr<IMidiTrack>> tracks;
    tracks.push_back(std::make_unique<IMidiTrack>(1, nullptr, midi));
    for (int t = 0; t < kTracks; ++t) {
        auto track = std::make_unique<IMidiTrack>(t + 2, nullptr, midi);
        for (int i = 0; i < notesPerTrack; ++i) {
            addNote(*track, i == 0 ? (offGrid ? t : 0) : kSixteenth / 2, 0x90 + t, 36 + t, 100);
            addNote(*track, kSixteenth / 2, 0x80 + t, 36 + t, 0);
        }
        tracks.push_back(std::move(track));
    }
    for (auto& track : tracks) track->buildPlaybackList();
    return tracks;
}
