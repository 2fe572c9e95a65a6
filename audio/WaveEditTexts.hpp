#pragma once
// The wave editor's own texts.

inline constexpr const char* waveStoreFailedText =
    "The wave could not be changed: there is not enough memory for its new samples. The wave "
    "is kept as it was.";
