#pragma once
// Drawings saved as image files, read back as ink bitmaps.
#include <QIODevice>
#include <QString>
#include <memory>

#include "Bitmap.h"

// The widest and tallest drawing read. A larger image is refused, before it
// is decoded where its header tells its size, rather than taking the memory.
constexpr int kMaxInkImageSide = 4096;

// The image in the file as an ink bitmap, unscaled; transparent pixels count
// as white paper. Nothing, with the reason in `error`, when the file cannot
// be read, is a folder, or is too large.
std::unique_ptr<TBitmap> loadInkBitmap(const QString& path, QString& error);

// The same for an image read from a device, such as standard input.
std::unique_ptr<TBitmap> readInkBitmap(QIODevice& device, QString& error);
