#pragma once
// A colour from the packed RGB number that the profiles store.

#include "platform/ui/IColor.hpp"

// red = bits 16-23, green = bits 8-15, blue = bits 0-7.
IColor colorFromRgb(int rgb);
