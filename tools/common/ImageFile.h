#pragma once
// Pictures the tools write: the format follows the file name's extension,
// and the file is written whole or not at all.
#include <QByteArray>
#include <QImage>
#include <QString>

class TBitmap;
class TCommandLine;

// The format Qt writes for the file name's extension (png, jpg, bmp, ...);
// cli.fail() naming the formats when the extension names none.
QByteArray outputImageFormat(const TCommandLine& cli, const QString& fileName);

// Writes the image through a temporary file that replaces `fileName` only
// once complete, so a failure leaves an existing file as it was. False, with
// the reason in `error`, on failure.
bool saveImage(const QImage& image, const QString& fileName, const QByteArray& format, QString& error);

// The bitmap's pixels as an image, read in place: valid while the bitmap is unchanged.
QImage bitmapImage(const TBitmap& bitmap);
