/*
 * Registers the program's windows, then runs the sequencer and returns its result.
 */
#include "mainwin/ProgramStart.hpp"
#include "program/ProgramWindows.hpp"

int main(int argc, char** argv) {
    registerProgramWindows();
    return runKestruneSequencer(argc, argv);
}
