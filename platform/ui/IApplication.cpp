#include "platform/ui/IApplication.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ui/qt/QtApplication.hpp"
#include "platform/ui/qt/QtConvert.hpp"

namespace kestrune::ui {

void ensureApplication() {
    if (QCoreApplication::instance()) return;
    // Qt keeps references to argc and argv for the life of the application.
    static int argc = 1;
    static char name[] = "kestrune";
    static char* argv[] = {name, nullptr};
    auto* app = new QApplication(argc, argv);  // lives until the process ends
    app->setQuitOnLastWindowClosed(false);
    QApplication::setFont(toQFont(IFont("WarpSans", 9)));
}

}  // namespace kestrune::ui

IApplication& IApplication::current() {
    static IApplication application;
    kestrune::ui::ensureApplication();
    return application;
}

IApplication& IApplication::setArgs(int argc, char** argv) {
    m_args.clear();
    for (int i = 0; i < argc; ++i) m_args.emplace_back(argv[i] ? argv[i] : "");
    return *this;
}

IString IApplication::argv(int index) const {
    return index >= 0 && index < argc() ? m_args[index] : IString();
}

IApplication& IApplication::run() {
    QApplication::exec();
    return *this;
}

IApplication& IApplication::exit(int code) {
    // Qt remembers an exit asked outside any loop and ends every loop entered later at once
    // (a modal frame would return before it is answered); the program's loop is not affected.
    if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(code);
    return *this;
}

IApplication& IApplication::processEvents() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents();
    return *this;
}

ISize IApplication::screenSize() const {
    if (m_screenOverride) return *m_screenOverride;
    if (const char* env = std::getenv("KESTRUNE_SCREEN_SIZE")) {
        int w = 0, h = 0;
        if (std::sscanf(env, "%dx%d", &w, &h) == 2 && w > 0 && h > 0) return ISize(w, h);
    }
    // The offscreen platform's own screen is 800 x 600, which would make every test run
    // in the compact layout; tests choose that layout through the override instead.
    if (QGuiApplication::platformName() == "offscreen") return ISize(1280, 1024);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QSize s = screen->size();
        return ISize(s.width(), s.height());
    }
    return ISize(1280, 1024);
}

IApplication& IApplication::setScreenSizeOverride(const ISize& size) {
    m_screenOverride = size;
    return *this;
}

IApplication& IApplication::clearScreenSizeOverride() {
    m_screenOverride.reset();
    return *this;
}
