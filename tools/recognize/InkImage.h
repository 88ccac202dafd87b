#pragma once
// Drawings saved as image files, read back as ink bitmaps.
#include <QString>
#include <memory>

#include "Bitmap.h"

// The image as an ink bitmap, unscaled; transparent pixels count as white
// paper. Nothing, with the reason in `error`, when the file cannot be read.
std::unique_ptr<TBitmap> loadInkBitmap(const QString& path, QString& error);
