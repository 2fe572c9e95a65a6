#include "platform/ui/IScreenshot.hpp"

#include <QApplication>

#include <cstdlib>
#include <filesystem>

#include "platform/ui/IWindow.hpp"

bool saveScreenshotIfRequested(const IWindow& window, const IString& name) {
    const char* dir = std::getenv("KESTRUNE_SCREENSHOT_DIR");
    if (!dir || !*dir) return false;
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    QApplication::processEvents();
    return window.saveImage(IString(dir) + "/" + name + ".png");
}
