/*
 * Keeps the single table of dialogs, created at its first use.
 */
#include "mainwin/TrackDialogs.hpp"

TrackDialogsStruct& trackDialogs() {
    static TrackDialogsStruct dialogs;
    return dialogs;
}
