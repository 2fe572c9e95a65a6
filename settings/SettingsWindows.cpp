/*
 * Opens the settings notebook and the port mapper as modal windows: each function builds its
 * window, initialises it, runs it and hands back the modal result.
 */
#include "settings/SettingsWindows.hpp"

#include <memory>

#include "settings/IPortMapper.hpp"
#include "settings/Settings.hpp"
#include "settings/SettingsTexts.hpp"

unsigned long openSettingsNotebook(IWindow* owner, IRealTimeMidi* wrapper,
                                   IMidiTimerServices* transport, GridColorSettings* colors) {
    auto window = std::make_unique<Settings>(wrapper, transport, colors, settings::kSettingsId,
                                             IWindow::desktopWindow(), owner);
    // The unique_ptr owns the window; if the window also deleted itself on closing, it would be
    // destroyed twice.
    window->setAutoDeleteObject(false);
    window->initializePart();
    return window->showModally();
}

unsigned long openPortMapper(IWindow* owner, IRealTimeMidi* wrapper, int screenWidth) {
    auto window = std::make_unique<IPortMapper>(settings::kPortMapperId, IWindow::desktopWindow(),
                                                owner, wrapper, screenWidth);
    window->setAutoDeleteObject(false);
    window->initializePart();
    return window->showModally();
}
