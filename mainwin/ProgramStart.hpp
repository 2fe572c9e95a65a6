#pragma once
// The program's start, used by main() and by the tests: builds the main window, and when
// that throws an IException shows its text with Retry and Cancel; Retry builds again from
// a new window. GUI thread.

#include <memory>

class IKestruneSequencer;

// The built and initialized main window, or null when the user chose Cancel.
std::unique_ptr<IKestruneSequencer> constructMainWindow();

// main(): arguments, construction with Retry, show, the message loop; 0 when it ends.
int runKestruneSequencer(int argc, char** argv);
