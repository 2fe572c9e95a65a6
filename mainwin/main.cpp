/*
 * Passes the arguments to runKestruneSequencer, whose result becomes the exit status.
 */
#include "mainwin/ProgramStart.hpp"

int main(int argc, char** argv) {
    return runKestruneSequencer(argc, argv);
}
