/*
 * Holds the wording that the track commands hand to their prompts, kept apart from the logic that
 * decides when each text appears.
 */
#pragma once
// The texts of the main window's track commands.

inline constexpr const char* kTrackCommandTitle = "Kestrune Sequencer";
inline constexpr const char* kTrackDeleteTitle = "Track Delete";
inline constexpr const char* kRechannelTitle = "Rechannel";

// Shown only when no row is selected; a selected row that has no track ends the command silently.
inline constexpr const char* kSelectTrackToDelete = "You must select a track to delete";
inline constexpr const char* kSelectTrackToCopy = "You must select a track to copy";
inline constexpr const char* kSelectTrackToEmpty = "You must select a track to empty";
inline constexpr const char* kSelectTrackToErase = "You must select a track to erase data from";
inline constexpr const char* kSelectTrackToRechannel = "You must select a track to re-channel";

// A type-0 file holds a single track, so commands that need or change the number of tracks stop
// with one of these.
inline constexpr const char* kCannotAddType0 = "Cannot add track to Type 0 MIDI file";
inline constexpr const char* kCannotDeleteType0 = "Cannot delete track from Type 0 MIDI file";
inline constexpr const char* kCannotCopyType0 = "Cannot copy track in Type 0 MIDI file";
inline constexpr const char* kCannotMergeType0 = "Cannot merge tracks in Type 0 MIDI file";

// The runs of spaces, the tab and the line breaks in the questions are part of the layout shown to
// the user.
inline constexpr const char* kDeleteQuestion =
    "Are you sure you want to delete this              \t     track? \n      Deletion is "
    "permanent!!";
inline constexpr const char* kCopyOverQuestion =
    "     This track has events!!\nAre you sure you want to copy over them?";
inline constexpr const char* kEraseQuestion =
    "Are you sure you want to erase and undefine this track?\n             Erasure is permanent!";
inline constexpr const char* kEraseDataQuestion =
    "Are you sure you want to erase the data from this track?";
// Re-channel is not refused for type 0; it asks this first.
inline constexpr const char* kRechannelType0Question =
    "File is Type 0 - Rechannel will modify ALL events \n     Are you sure you want to continue?";

// The record column without a mark.
inline constexpr const char* kRecordMarkBlank = "  ";
