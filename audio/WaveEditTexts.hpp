/*
 * Holds the wave editor's fixed texts; as inline constants they can be included in several
 * sources. The failure text is a pointer, to which store adds the library's own reason on a new
 * line when there is one, while the others are arrays whose sizeof counts the closing zero.
 */
#pragma once
// The wave editor's own texts.

inline constexpr const char* waveStoreFailedText =
    "The wave could not be changed: there is not enough memory for its new samples. The wave "
    "is kept as it was.";

inline constexpr char kWaveEditorTitle[] = "Editor";
inline constexpr char kWaveInfoText[] = "Audio Editor";
inline constexpr char kWaveNothingSelected[] = "There is nothing selected";
inline constexpr char kWavePanLabelPrefix[] = "Pan - ";
inline constexpr char kWaveFrequencyText[] = "Frequency";
inline constexpr char kWaveLoopText[] = "Loop";
inline constexpr char kWaveReverseText[] = "Reverse";
inline constexpr char kWaveStartText[] = "Start";
inline constexpr char kWaveEndText[] = "End";
inline constexpr char kWaveVolumeText[] = "Volume";

inline constexpr char kWaveVolumeTitle[] = "Volume";
// The percent sign makes this unfit as a printf format; pass it as an argument.
inline constexpr char kWaveVolumePercentText[] = "% of Volume";
inline constexpr char kWaveParametersTitle[] = "Parameters";
inline constexpr char kWaveHzText[] = "hz";
inline constexpr char kWaveOkText[] = "~Ok";
inline constexpr char kWaveCancelText[] = "~Cancel";
