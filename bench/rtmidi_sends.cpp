// Sends per second through the virtual backend, and how late scheduled sends leave.

#include "bench/BenchStatistics.hpp"
#include "platform/rtmidi/RtMidiApi.hpp"
#include "platform/rtmidi/RtMidiClock.hpp"
#include "platform/rtmidi/RtMidiVirtualBackend.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Measures sends through a virtual backend whose log shows what left and when. Setup installs the
// backend, links a new program instance to its device and starts the timer; the benchmarks then
// send from that instance. One times immediate batches, while the other queues messages with
// future due times and compares the logged instants with them. The engine takes ownership of the
// backend, so the pointer kept here is used only before the shutdown that ends each benchmark.
struct Route {
    RtMidiVirtualBackend* backend = nullptr;
    RtMidiHandle source = 0;
};

// A program instance linked to the virtual device, the clock running.
Route bringUp() {
    auto owned = std::make_unique<RtMidiVirtualBackend>();
    Route route;
    // The raw pointer must be taken before the move, which leaves the local owner null.
    route.backend = owned.get();
    rtmidiInstallBackend(std::move(owned));
    int count = 0;
    rtmidiInstanceCount(count);
    std::vector<RtMidiInstanceRecord> records(count);
    rtmidiInstanceList(count, records.data());
    // The list is read before the program's own instance is created, so the first record is not
    // that instance; at() throws if the list is empty.
    const RtMidiHandle device = records.at(0).handle;
    rtmidiEnableInstance(device, RtMidiFlags::receive);
    rtmidiCreateInstance(rtmidiApplicationClass, route.source, "Bench Instance");
    rtmidiAddLink(route.source, device);
    rtmidiTimer(RtMidiTimerRequest::start);
    return route;
}

RtMidiMessage note(RtMidiHandle source, int i, std::int32_t time = 0) {
    RtMidiMessage m;
    m.instance = source;
    m.time = time;
    m.status = 0x90;
    // The mask keeps the key a valid 7-bit data byte: 130 becomes 2.
    m.data1 = static_cast<std::uint8_t>(i & 0x7F);
    m.data2 = 64;
    return m;
}

// Messages per second sent at once, in batches of range(0) messages (1 or the engine's 127).
void BM_SendNow(benchmark::State& state) {
    const Route route = bringUp();
    // The library chooses the iteration count here and the log is not cleared between batches, so
    // it is given a limit.
    route.backend->setLogLimit(1024);
    std::vector<RtMidiMessage> batch;
    for (int i = 0; i < state.range(0); ++i) batch.push_back(note(route.source, i));
    for (auto _ : state) {
        if (rtmidiSend(batch.data(), static_cast<std::uint32_t>(batch.size())) != 0)
            state.SkipWithError("send refused");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    rtmidiShutdown();
}
BENCHMARK(BM_SendNow)->Arg(1)->Arg(127);

// Lateness (µs) of scheduled sends: 200 due times 2 ms apart, range(0) messages at each.
void BM_ScheduledLateness(benchmark::State& state) {
    const Route route = bringUp();
    const int perTime = static_cast<int>(state.range(0));
    const int times = 200;
    std::vector<double> lateness;
    for (auto _ : state) {
        route.backend->clearLog();
        // The 10 ms margin puts the first due time ahead of the sends; the last one is 398 ms
        // after start.
        const auto start = static_cast<std::int32_t>(rtmidiClock().milliseconds()) + 10;
        for (int t = 0; t < times; ++t) {
            for (int k = 0; k < perTime; ++k) {
                const RtMidiMessage message = note(route.source, k, start + 2 * t);
                rtmidiSend(&message, 1);
            }
        }
        const auto expected = static_cast<std::size_t>(times * perTime);
        // The entries are read only once all have arrived, 3200 for 16 messages at each time.
        if (!route.backend->waitForLog(expected, std::chrono::seconds(10))) {
            state.SkipWithError("scheduled sends did not arrive");
            break;
        }
        const std::vector<RtMidiLogEntry> log = route.backend->log();
        for (std::size_t i = 0; i < log.size(); ++i) {
            // The due time is found from the position alone, which relies on the log being cleared
            // beforehand and entries standing in due order. With 16 per time, entry 35 falls in
            // slot 2 and was due at start + 4.
            const std::int32_t due = start + 2 * static_cast<std::int32_t>(i / perTime);
            RtMidiClock::SteadyClock::time_point instant;
            rtmidiClock().instantOf(rtmidiClock().widen(static_cast<std::uint32_t>(due)), instant);
            // Positive values are late and negative ones early; the "early" counter counts the
            // latter.
            lateness.push_back(
                std::chrono::duration<double, std::micro>(log[i].at - instant).count());
        }
    }
    if (!lateness.empty()) {
        state.counters["p50_us"] = percentile(lateness, 0.50);
        state.counters["p99_us"] = percentile(lateness, 0.99);
        state.counters["max_us"] = *std::max_element(lateness.begin(), lateness.end());
        state.counters["early"] = static_cast<double>(
            std::count_if(lateness.begin(), lateness.end(), [](double v) { return v < 0; }));
    }
    rtmidiShutdown();
}
BENCHMARK(BM_ScheduledLateness)
    ->Arg(1)
    ->Arg(16)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
