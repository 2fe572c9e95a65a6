#pragma once
// What each menu command of the main window does, as a plain table: the id of a menu
// item (or of the system commands Help Index and General Help) gives the action the main
// window runs. An id the table does not know does nothing. Plain C++.

enum class MenuAction {
    none,
    // File menu.
    newSequence,
    openFile,
    closeFile,
    save,
    saveAs,
    convertType0,
    convertType1,
    convertNative,
    openHistoryEntry,
    exitProgram,
    // Track and bar commands.
    addTrack,
    deleteTrack,
    copyTrack,
    mergeTracks,
    emptyTrack,
    eraseDataOnly,
    quantizeTrack,
    copyBars,
    pasteBars,
    deleteBars,
    cutBars,
    rechannelTrack,
    appendTrack,
    // Views and options.
    stats,
    barsWindow,
    scrapBuffer,
    controllersWindow,
    sysExWindow,
    stepRecord,
    rhythmEditor,
    digitalAudio,
    midiThru,
    endlessLoop,
    autoRewind,
    comments,
    eventList,
    dataFilter,
    mixerWindow,
    tempoMap,
    meterMap,
    // Settings and help.
    generalSettings,
    portMap,
    audioSettings,
    usingHelp,
    helpIndex,
    generalHelp,
};

MenuAction menuActionFor(unsigned long id);
// The history entry (0-9) an id opens; -1 for any other id.
int historyEntryFor(unsigned long id);
// True when the main window carries the action out itself; the rest wait for their
// windows and commands (a registered dialog command enables its item too).
bool isActionBuilt(MenuAction action);
