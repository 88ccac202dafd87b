#include "ImageFile.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

#include "Bitmap.h"
#include "CommandLine.h"

QByteArray outputImageFormat(const TCommandLine& cli, const QString& fileName)
{
    const QByteArray suffix = QFileInfo(fileName).suffix().toLower().toLatin1();
    const QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    if (!suffix.isEmpty() && formats.contains(suffix)) return suffix;
    cli.fail(QString("cannot tell a picture format from the name '%1': end it in .%2")
                 .arg(fileName, QString::fromLatin1(formats.join(", ."))));
}

bool saveImage(const QImage& image, const QString& fileName, const QByteArray& format, QString& error)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        error = writer.errorString();
        file.cancelWriting();
        return false;
    }
    // QSaveFile keeps writes in a buffer; a failure to flush it must not pass for a whole file.
    if (!file.flush() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

QImage bitmapImage(const TBitmap& bitmap)
{
    // Rows four-byte aligned, blue-green-red: Qt reads them as they are.
    return QImage(bitmap.ScanLine(0), bitmap.Width(), bitmap.Height(), bitmap.Stride(), QImage::Format_BGR888);
}
