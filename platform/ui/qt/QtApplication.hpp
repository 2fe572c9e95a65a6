#pragma once
// Makes the Qt application the first time any window needs it (on the thread that asks,
// which must be the program's main thread), so tests need no main of their own.

namespace kestrune::ui {
void ensureApplication();
}
