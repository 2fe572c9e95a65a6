/*
 * Brings the program up: registers the resources, builds the main window until it succeeds or the
 * user gives up, then shows it and runs the message loop.
 */
#include "mainwin/ProgramStart.hpp"

#include "mainwin/IComments.hpp"
#include "mainwin/IKestruneSequencer.hpp"
#include "platform/base/IException.hpp"
#include "platform/ui/IApplication.hpp"
#include "platform/ui/IMessageBox.hpp"
#include "resources/ProgramResources.hpp"

std::unique_ptr<IKestruneSequencer> constructMainWindow() {
    // Registration stands outside the loop, so a retry repeats only the window's construction.
    registerProgramResources();
    registerCommentsWindow();
    for (;;) {
        try {
            auto window = std::make_unique<IKestruneSequencer>(
                kMainWindowId, IWindow::desktopWindow(), nullptr,
                IKestruneSequencer::defaultFramingSpec(), IKestruneSequencer::defaultStyle(),
                IKestruneSequencer::defaultTitle());
            // If this throws, the half-prepared window is destroyed before the handler shows its
            // message, and a retry starts with none left over.
            window->initializePart();
            return window;
        } catch (const IException& failure) {
            IMessageBox box(IWindow::desktopWindow());
            box.setTitle(IKestruneSequencer::defaultTitle());
            auto answer =
                box.show(failure.text(), IMessageBox::retryCancelButton | IMessageBox::errorIcon |
                                             IMessageBox::moveable);
            if (answer != IMessageBox::retry) return nullptr;
        }
    }
}

int runKestruneSequencer(int argc, char** argv) {
    IApplication& application = IApplication::current();
    application.setArgs(argc, argv);
    std::unique_ptr<IKestruneSequencer> window = constructMainWindow();
    // Cancel is a normal end, with the same result 0 as a closed program.
    if (!window) return 0;
    // The frame ends with the message loop; the first argument is kept as typed for the
    // file reader.
    window->show();
    window->openStartArgument();
    application.run();
    return 0;
}
