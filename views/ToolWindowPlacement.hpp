#pragma once
// Default rectangles given from the desktop's top left corner, in the frame's coordinates
// (origin bottom left).

#include "platform/ui/IRectangle.hpp"

IRectangle rectangleFromTopLeft(int left, int belowTop, int width, int height);
// A stored rectangle of no size or wholly off the desktop gives the fallback.
IRectangle visibleOr(const IRectangle& stored, const IRectangle& fallback);
