/*
 * Decodes an image from a path or a device into a bitmap of three bytes a pixel, with transparency
 * laid over white. Both entry points only set up a QImageReader; readInk does the rest for them,
 * and a null result comes with its reason in error.
 */
#include "InkImage.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <cstring>

namespace {

bool tooLarge(QSize size, QString& error)
{
    if (size.width() <= kMaxInkImageSide && size.height() <= kMaxInkImageSide) return false;
    error = QString("%1×%2 ピクセルの画像は大きすぎます（縦横とも %3 ピクセルまで）")
                .arg(size.width())
                .arg(size.height())
                .arg(kMaxInkImageSide);
    return true;
}

std::unique_ptr<TBitmap> readInk(QImageReader& reader, QString& error)
{
    // A format that does not tell its size gives an invalid QSize of -1 by -1, which passes here,
    // so the decoded image is measured again below.
    if (reader.canRead() && tooLarge(reader.size(), error)) return nullptr;
    QImage image = reader.read();
    if (image.isNull()) {
        error = reader.errorString();
        return nullptr;
    }
    if (tooLarge(image.size(), error)) return nullptr;
    if (image.hasAlphaChannel()) {
        QImage paper(image.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        // The painter is a temporary and ends with this statement, so paper is no longer being
        // painted on when it is assigned.
        QPainter(&paper).drawImage(0, 0, image);
        image = paper;
    }
    image = image.convertToFormat(QImage::Format_BGR888);
    auto bitmap = std::make_unique<TBitmap>(image.width(), image.height());
    // Copied row by row because QImage pads its rows to four bytes: a row 5 pixels wide holds 15
    // bytes of colour in 16.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(bitmap->ScanLine(y), image.constScanLine(y), static_cast<std::size_t>(image.width()) * 3);
    return bitmap;
}

}  // namespace

std::unique_ptr<TBitmap> loadInkBitmap(const QString& path, QString& error)
{
    // Qt would report a folder as a file it cannot find.
    if (QFileInfo(path).isDir()) {
        error = "フォルダーです";
        return nullptr;
    }
    QImageReader reader(path);
    return readInk(reader, error);
}

std::unique_ptr<TBitmap> readInkBitmap(QIODevice& device, QString& error)
{
    QImageReader reader(&device);
    return readInk(reader, error);
}
