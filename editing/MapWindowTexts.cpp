/*
 * Turns a distance from the screen's top into a bottom-based corner: 768 - 383 = 385.
 */
#include "editing/MapWindowTexts.hpp"

#include "platform/ui/IApplication.hpp"

IRectangle framePlacedBelowTop(int left, int belowTop, const ISize& size) {
    const ISize screen = IApplication::current().screenSize();
    return IRectangle(IPoint(left, screen.height() - belowTop), size);
}
