/*
 * Registers one factory per kind of tool window and removes them again. A window is built only
 * when its factory runs: the factory makes it from the context, calls initializePart on the
 * finished object and hands ownership to the caller as a base-class pointer. Both functions must
 * name the same kinds, or a factory would stay registered after removal.
 */
#include "views/ToolWindowRegistration.hpp"

#include "mainwin/SecondaryWindows.hpp"
#include "views/IBarsWindow.hpp"
#include "views/IMIDIControllers.hpp"
#include "views/ISysExWindow.hpp"
#include "views/ITrackMixer.hpp"
#include "views/MixerTexts.hpp"
#include "views/ToolWindowPlacement.hpp"

void registerToolWindows() {
    // No mixer without a transport: its controls act on the engine.
    SecondaryWindowRegistry::registerFactory(
        SecondaryWindowKind::mixer,
        [](const SecondaryWindowContext& context) -> std::unique_ptr<ISecondaryWindow> {
            // The caller gets null instead of a window and must allow for it. This second kind of
            // return is why the lambda names its return type.
            if (!context.transport) return nullptr;
            // The stored rectangle is used while part of it is on the desktop; otherwise the mixer
            // opens at its default for the screen width.
            const IRectangle rect = visibleOr(context.mixerRectangle,
                                              ITrackMixer::defaultFramingSpec(context.screenWidth));
            auto window = std::make_unique<ITrackMixer>(
                context.wrapper, kMixerWindowId, IWindow::desktopWindow(), nullptr,
                context.sequence, context.transport, context.modified, context.screenWidth, rect);
            window->initializePart();
            return window;
        });
    SecondaryWindowRegistry::registerFactory(
        SecondaryWindowKind::bars, [](const SecondaryWindowContext& context) {
            auto window = std::make_unique<IBarsWindow>(
                IBarsWindow::windowId, IWindow::desktopWindow(), nullptr, context.sequence);
            window->initializePart();
            // Converted explicitly because the deduced return type would otherwise be a pointer to
            // IBarsWindow.
            return std::unique_ptr<ISecondaryWindow>(std::move(window));
        });
    SecondaryWindowRegistry::registerFactory(
        SecondaryWindowKind::controllers, [](const SecondaryWindowContext& context) {
            // Takes the owner from the context, where the bars window passes null.
            auto window = std::make_unique<IMIDIControllers>(
                IMIDIControllers::windowId, IWindow::desktopWindow(), context.owner,
                context.wrapper, context.screenWidth);
            window->initializePart();
            return std::unique_ptr<ISecondaryWindow>(std::move(window));
        });
    SecondaryWindowRegistry::registerFactory(
        SecondaryWindowKind::sysEx, [](const SecondaryWindowContext& context) {
            auto window =
                std::make_unique<ISysExWindow>(ISysExWindow::windowId, IWindow::desktopWindow(),
                                               context.owner, context.wrapper, context.screenWidth);
            window->initializePart();
            return std::unique_ptr<ISecondaryWindow>(std::move(window));
        });
}

void unregisterToolWindows() {
    for (SecondaryWindowKind kind : {SecondaryWindowKind::mixer, SecondaryWindowKind::bars,
                                     SecondaryWindowKind::controllers, SecondaryWindowKind::sysEx})
        SecondaryWindowRegistry::unregisterFactory(kind);
}
