/*
 * Converts placements from the top left into bottom-left coordinates and replaces stored
 * rectangles that cannot be seen.
 */
#include "views/ToolWindowPlacement.hpp"

#include "platform/ui/IApplication.hpp"

IRectangle rectangleFromTopLeft(int left, int belowTop, int width, int height) {
    const ISize screen = IApplication::current().screenSize();
    // On a screen 1080 high, 100 below the top with height 300 gives a bottom edge at 680.
    return IRectangle(IPoint(left, screen.height() - belowTop - height), ISize(width, height));
}

IRectangle visibleOr(const IRectangle& stored, const IRectangle& fallback) {
    const ISize screen = IApplication::current().screenSize();
    const bool empty = stored.width() <= 0 || stored.height() <= 0;
    // Merely touching a screen edge from outside counts as outside.
    const bool outside = stored.right() <= 0 || stored.top() <= 0 ||
                         stored.left() >= screen.width() || stored.bottom() >= screen.height();
    return empty || outside ? fallback : stored;
}
