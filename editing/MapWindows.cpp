/*
 * Runs either map window through one template, since both take the same constructor arguments and
 * answer with the same modal result.
 */
#include "editing/MapWindows.hpp"

#include <memory>

#include "editing/IMeterMap.hpp"
#include "editing/ITempoMap.hpp"
#include "editing/MapWindowLimits.hpp"

namespace {

template <class Window>
unsigned long openModally(IWindow* owner, ISequence<IMidiTrack*>* sequence, int* modified) {
    auto window = std::make_unique<Window>(kMapWindowId, IWindow::desktopWindow(), owner, sequence);
    // The unique_ptr owns the window, so a frame that also deleted itself on closing would be
    // destroyed twice.
    window->setAutoDeleteObject(false);
    window->initializePart();
    const unsigned long result = window->showModally();
    if (result == 1 && modified) *modified = 1;
    return result;
}

}  // namespace

unsigned long openTempoMap(IWindow* owner, ISequence<IMidiTrack*>* sequence, int* modified) {
    return openModally<ITempoMap>(owner, sequence, modified);
}

unsigned long openMeterMap(IWindow* owner, ISequence<IMidiTrack*>* sequence, int* modified) {
    return openModally<IMeterMap>(owner, sequence, modified);
}
