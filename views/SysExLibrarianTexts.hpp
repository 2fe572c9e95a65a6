#pragma once
// The System Exclusive librarian's texts and command offsets.

inline constexpr char kLibrarianTitle[] = "System Exclusive Librarian";
inline constexpr char kOpenDialogTitle[] = "Open MIDIEX file";
inline constexpr char kSaveDialogTitle[] = "Save MIDIEX file";
inline constexpr char kSyxPattern[] = "*.syx";
inline constexpr char kCantOpenFile[] = "Can't open file: ";
inline constexpr char kCantCreateFile[] = "Can't create file: ";
inline constexpr char kFileExists[] = "File Exists!! Overwrite?";
inline constexpr char kOverwriteEvents[] = "Overwrite current events?";

// Command ids relative to the window id.
inline constexpr unsigned long kOpenCommand = 11;
inline constexpr unsigned long kSaveCommand = 12;
inline constexpr unsigned long kExitCommand = 14;
// The menu template of the librarian's menu bar.
inline constexpr unsigned long kLibrarianMenuResource = 15990;
