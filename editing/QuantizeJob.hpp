#pragma once
// The quantize worker: started with its window, it waits until start() hands it a copy of
// the track's events and the settings, runs the quantization on them and reports. It
// touches no control and no track; the window installs the outcome on the GUI thread.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "editing/QuantizeModel.hpp"

class ITrack;

class QuantizeJob {
  public:
    // Both are called on the worker thread; they should only post to the GUI thread.
    using Progress = std::function<void(int tick)>;
    using Done = std::function<void()>;

    QuantizeJob(Progress progress, Done done);
    // Asks a running quantization to stop, wakes a waiting worker and joins it.
    ~QuantizeJob();
    QuantizeJob(const QuantizeJob&) = delete;
    QuantizeJob& operator=(const QuantizeJob&) = delete;

    // GUI thread. False when a run was started already.
    bool start(ILinkedSequence<CEvent> events, QuantizeSettingsStruct settings);
    bool running() const { return m_running.load(); }
    // GUI thread, after Done: the outcome, once.
    QuantizeOutcomeStruct takeOutcome();

  private:
    void work();

    Progress m_progress;
    Done m_done;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_started = false;  // under m_lock
    std::optional<ILinkedSequence<CEvent>> m_events;
    QuantizeSettingsStruct m_settings;
    QuantizeOutcomeStruct m_outcome;  // written by the worker before Done
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_running{false};
    std::thread m_thread;
};

// The track's events in absolute times, the track itself left in delta times; empty with
// an error text when the times do not add up.
std::optional<ILinkedSequence<CEvent>> absoluteEvents(ITrack& track, std::string& error);
// Puts the quantized events into the track, delta times and length recomputed; the
// caller rebuilds its playback list. False (the track as it was) when they cannot go in.
bool installQuantized(ITrack& track, QuantizeOutcomeStruct& outcome);
