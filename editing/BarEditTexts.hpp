#pragma once
// The texts, ids and sizes of the bar commands, the data filter, quantize and the scrap
// viewer.

inline constexpr const char* kSelectTrackFirstText = "You must select a track first";
inline constexpr const char* kSelectTrackToQuantizeText = "You must select a track to quantize";
inline constexpr const char* kNoEventsToQuantizeText = "There are no events to quantize";
inline constexpr const char* kTrackEmptyText = "Track is empty";
inline constexpr const char* kBufferEmptyText = "Buffer is empty - Nothing to paste";
inline constexpr const char* kScrapEmptyText = "Scrap buffer is empty";
inline constexpr const char* kProgramTitle = "Kestrune Sequencer";
inline constexpr const char* kNothingToQuantizeText = "You must select an event(s) to quantize";
inline constexpr const char* kQuantizeDoneText = "Quantization complete";

// Window ids.
inline constexpr unsigned long kDataFilterId = 15350;
inline constexpr unsigned long kCutId = 15450;
inline constexpr unsigned long kCopyId = 15550;
inline constexpr unsigned long kPasteId = 15650;
inline constexpr unsigned long kQuantizeId = 15000;
inline constexpr unsigned long kScrapViewerId = 15000;
