/*
 * Saves a window's picture when the environment names a directory, and reads single pixels from a
 * freshly rendered window.
 */
#include "platform/ui/IScreenshot.hpp"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <cstdlib>
#include <filesystem>

#include "platform/ui/IWindow.hpp"
#include "platform/ui/qt/QtConvert.hpp"
#include "platform/ui/qt/QtGeometry.hpp"
#include "platform/ui/qt/WindowCore.hpp"

bool saveScreenshotIfRequested(const IWindow& window, const IString& name) {
    const char* dir = std::getenv("KESTRUNE_SCREENSHOT_DIR");
    if (!dir || !*dir) return false;
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    // Runs pending layout and paint events first, so that the picture shows their outcome.
    QApplication::processEvents();
    return window.saveImage(IString(dir) + "/" + name + ".png");
}

IColor windowPixel(const IWindow& window, const IPoint& at) {
    QWidget* w = window.core().widget();
    if (!w) return IColor::black;
    QImage picture = w->grab().toImage();
    // The point counts y upwards and the picture counts it downwards, so the conversion needs the
    // widget's height.
    QPoint p = kestrune::ui::toQtPoint(at, w->height());
    if (!picture.rect().contains(p)) return IColor::black;
    return kestrune::ui::fromQColor(picture.pixelColor(p));
}
