#pragma once
// Order statistics of measured values, shared by the latency benchmarks.

#include <algorithm>
#include <cstddef>
#include <vector>

// The value below which `share` (0-1) of the values lie; 0 for none.
inline double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t index =
        std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()));
    return values[index];
}

inline double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}
