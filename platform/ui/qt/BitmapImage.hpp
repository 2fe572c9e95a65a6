#pragma once
// A bitmap of the resource library as a Qt image.

#include <QImage>

struct IBitmapResource;

namespace kestrune::ui {
QImage toQImage(const IBitmapResource& bitmap);
}
