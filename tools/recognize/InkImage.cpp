#include "InkImage.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <cstring>

std::unique_ptr<TBitmap> loadInkBitmap(const QString& path, QString& error)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        error = reader.errorString();
        return nullptr;
    }
    if (image.hasAlphaChannel()) {
        QImage paper(image.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter(&paper).drawImage(0, 0, image);
        image = paper;
    }
    image = image.convertToFormat(QImage::Format_BGR888);
    auto bitmap = std::make_unique<TBitmap>(image.width(), image.height());
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(bitmap->ScanLine(y), image.constScanLine(y), static_cast<std::size_t>(image.width()) * 3);
    return bitmap;
}
