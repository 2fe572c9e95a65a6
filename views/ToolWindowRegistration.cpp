#include "views/ToolWindowRegistration.hpp"

#include "mainwin/SecondaryWindows.hpp"
#include "views/IMIDIControllers.hpp"
#include "views/ISysExWindow.hpp"

void registerToolWindows() {
    SecondaryWindowRegistry::registerFactory(
        SecondaryWindowKind::controllers, [](const SecondaryWindowContext& context) {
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
