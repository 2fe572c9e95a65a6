/*
 * Runs one load at a time on a thread of its own: start joins the previous load, numbers the new
 * one and launches run, which fills a fresh row index and passes it to done. The two atomic flags
 * carry the stop request in and the loading state out.
 */
#include "views/EventListLoader.hpp"

#include "sequence/IMidiTrack.hpp"

EventListLoader::EventListLoader(EventListProgress progress, Done done)
    : m_progress(std::move(progress)), m_done(std::move(done)) {}

EventListLoader::~EventListLoader() {
    stop();
}

std::uint64_t EventListLoader::start(const IMidiTrack& track) {
    stop();
    // The stop request is cleared only after the join in stop; cleared earlier, the old load could
    // miss it and run on.
    m_stopLoading.store(false, std::memory_order_release);
    m_loading.store(true, std::memory_order_release);
    const std::uint64_t load = ++m_loads;
    m_thread = std::thread([this, &track, load] { run(&track, load); });
    return load;
}

void EventListLoader::stop() {
    m_stopLoading.store(true, std::memory_order_release);
    if (m_thread.joinable()) m_thread.join();
    m_loading.store(false, std::memory_order_release);
}

void EventListLoader::run(const IMidiTrack* track, std::uint64_t load) {
    if (m_progress) m_progress(0);
    auto rows = std::make_shared<EventListRows>();
    const bool complete = track->eventListText(*rows, m_stopLoading, m_progress);
    if (complete) {
        rows->shrink_to_fit();
        if (m_progress) m_progress(kEventListLastProgressTick);
        // done runs while m_loading is still true, so isLoading does not yet report the end from
        // inside it.
        m_done(std::move(rows), load);
    }
    m_loading.store(false, std::memory_order_release);
}
