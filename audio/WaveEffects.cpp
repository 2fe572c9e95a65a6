/*
 * Edits one channel in place: linear fades, a volume change, doubling of samples, and a delay that
 * mixes fading copies of the sound back in. The fades, volume and doubling cut the selection to
 * the channel with spanOf and count end as selected. delayEffect instead returns without a change
 * when the selection does not fit, and does not take the sample at end as a source.
 */
#include "audio/WaveEffects.hpp"

#include <algorithm>
#include <vector>

namespace {

// The selected indexes that lie in the channel: [first, last).
struct Span {
    std::size_t first;
    std::size_t last;
};

// end is inclusive, so one is added to get the exclusive bound. With 10 samples, 8 to 20 gives [8,
// 10). Keeping last at or above first makes a selection wholly outside the channel empty.
Span spanOf(const WaveSamples& channel, long long start, long long end) {
    const auto size = static_cast<long long>(channel.size());
    const long long first = std::clamp(start, 0LL, size);
    const long long last = std::clamp(end + 1, first, size);
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(last)};
}

template <typename Gain>
void fade(WaveSamples& channel, long long start, long long end, Gain gain) {
    // The slope comes from the whole selection, before it is cut to the channel. For 0 to 3, n is
    // 4: fadeIn scales by 0, 0.25, 0.5, 0.75 and fadeOut by 0.75, 0.5, 0.25, 0.
    const double n = static_cast<double>(end - start + 1);
    const Span span = spanOf(channel, start, end);
    for (std::size_t i = span.first; i < span.last; ++i) {
        const double g = gain(static_cast<long long>(i)) / n;
        channel[i] = clampSample(static_cast<long long>(channel[i] * g));
    }
}

}  // namespace

void fadeIn(WaveSamples& channel, long long start, long long end) {
    fade(channel, start, end, [start](long long i) { return static_cast<double>(i - start); });
}

void fadeOut(WaveSamples& channel, long long start, long long end) {
    fade(channel, start, end, [end](long long i) { return static_cast<double>(end - i); });
}

void changeVolume(WaveSamples& channel, int percent, long long start, long long end) {
    if (percent == 100) return;
    const Span span = spanOf(channel, start, end);
    for (std::size_t i = span.first; i < span.last; ++i)
        channel[i] = clampSample(static_cast<long long>(channel[i]) * percent / 100);
}

void stretch(WaveSamples& channel, long long start, long long end) {
    const Span span = spanOf(channel, start, end);
    WaveSamples out;
    out.reserve(channel.size() + (span.last - span.first));
    out.insert(out.end(), channel.begin(), channel.begin() + span.first);
    for (std::size_t i = span.first; i < span.last; ++i) out.insert(out.end(), 2, channel[i]);
    out.insert(out.end(), channel.begin() + span.last, channel.end());
    channel.swap(out);
}

void delayEffect(WaveSamples& channel, std::uint32_t rate, long long start, long long end,
                 const DelayParameters& p) {
    const auto size = static_cast<long long>(channel.size());
    if (rate == 0 || p.repeats < 1 || start < 0 || start > end || end > size) return;
    const long long spacing = static_cast<long long>(rate) * p.spacingMs / 1000;
    const long long delay = static_cast<long long>(rate) * p.initialDelayMs / 1000;
    const long long n = end - start + 1;
    // Echoes are summed apart from the channel, so the loop reads dry samples and no echo is
    // echoed again. The length has room for one spacing after the last repeat, which keeps the
    // pointer inside the buffer after its final step.
    std::vector<long long> echoes(static_cast<std::size_t>(delay + p.repeats * spacing + n), 0);
    std::vector<long long> gains(static_cast<std::size_t>(p.repeats));
    long long gain = 100;
    // The fraction is dropped at each repeat: a decay of 60 gives 60, 36, 21, 12, 7.
    for (long long& g : gains) g = gain = gain * p.decay / 100;
    for (long long i = start; i < end; ++i) {
        const long long s = channel[static_cast<std::size_t>(i)];
        long long* at = &echoes[static_cast<std::size_t>(i - start + delay)];
        for (long long g : gains) {
            *at += s * g / 100;
            at += spacing;
        }
    }
    const long long tail = delay + (p.repeats - 1) * spacing;
    const bool grows = p.extend && end + tail >= size;
    // Without growth the echoes are mixed in only up to end. With it they run to the channel's old
    // end, and the last loop appends the rest.
    const long long last = grows ? size : end;
    for (long long i = start; i < last; ++i)
        channel[static_cast<std::size_t>(i)] =
            clampSample(channel[static_cast<std::size_t>(i)] + echoes[i - start]);
    if (!grows) return;
    for (long long i = size; i < end + tail; ++i)
        channel.push_back(clampSample(echoes[static_cast<std::size_t>(i - start)]));
}
