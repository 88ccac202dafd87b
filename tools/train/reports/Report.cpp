/*
 * Presents a confusion matrix as text and as a picture. Both forms take their percentages from the
 * matrix's own accuracy methods, so they agree on the figures. The picture is painted in memory,
 * labels first and then a row of cells per true digit, and goes to savePicture, which turns a
 * failed write into an exception.
 */
#include "Report.h"

#include "ImageFile.h"

#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// The buffer holds 127 characters and snprintf cuts what is longer, so callers append text of
// unknown length, such as the title, outside it.
std::string formatted(const char* format, auto... values)
{
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

constexpr int kCell = 52;     // pixels per matrix cell
constexpr int kMargin = 110;  // room for the labels left of and above the matrix
constexpr int kDigits = static_cast<int>(kOutputCount);

}  // namespace

std::string confusionText(const TConfusion& c, std::string_view title)
{
    std::string text = std::string(title) +
                       formatted(": %.2f %% (%d of %d)\n\nPer digit:\n", 100 * c.accuracy(), c.correct(), c.total());
    for (int d = 0; d < kDigits; ++d) text += formatted("  %d: %6.2f %%\n", d, 100 * c.digitAccuracy(d));
    text += "\nConfusion matrix (rows: true digit, columns: digit named):\n      ";
    for (int d = 0; d < kDigits; ++d) text += formatted("%6d", d);
    text += "\n";
    for (int t = 0; t < kDigits; ++t) {
        text += formatted("  %d : ", t);
        for (int n = 0; n < kDigits; ++n) text += formatted("%6d", c.counts[t][n]);
        text += "\n";
    }
    return text;
}

void savePicture(const QImage& image, const std::filesystem::path& file)
{
    QString error;
    // The exception carries both the path and the reason that saveImage left in error.
    if (!saveImage(image, QString::fromStdString(file.string()), "PNG", error))
        throw std::runtime_error(file.string() + ": cannot write the picture: " + error.toStdString());
}

void saveConfusionPicture(const TConfusion& c, std::string_view title, const std::filesystem::path& file)
{
    const int side = kMargin + kDigits * kCell + 20;
    // The extra 90 pixels of width hold the "correct" column right of the matrix.
    QImage image(side + 90, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(15);
    p.setFont(font);
    p.drawText(QRect(0, 4, image.width(), 24), Qt::AlignCenter,
               QString::fromStdString(std::string(title) + formatted(" %.2f %% on %d digits", 100 * c.accuracy(), c.total())));
    p.drawText(QRect(kMargin, 30, kDigits * kCell, 24), Qt::AlignCenter, "digit named");
    p.save();
    // Moves the origin to the middle of the matrix's height and turns it, so the text reads
    // upwards, centred on that point. The restore below brings back plain coordinates for the
    // cells.
    p.translate(18, kMargin + kDigits * kCell / 2);
    p.rotate(-90);
    p.drawText(QRect(-80, -12, 160, 24), Qt::AlignCenter, "true digit");
    p.restore();
    p.drawText(QRect(kMargin + kDigits * kCell, kMargin - 30, 90, 24), Qt::AlignCenter, "correct");
    for (int d = 0; d < kDigits; ++d) {
        p.drawText(QRect(kMargin + d * kCell, kMargin - 30, kCell, 24), Qt::AlignCenter, QString::number(d));
        p.drawText(QRect(kMargin - 40, kMargin + d * kCell, 30, kCell), Qt::AlignCenter, QString::number(d));
    }
    for (int t = 0; t < kDigits; ++t) {
        int rowTotal = 0;
        for (int n = 0; n < kDigits; ++n) rowTotal += c.counts[t][n];
        for (int n = 0; n < kDigits; ++n) {
            // Shade by the share of the true digit's drawings: blue where
            // they are read right, red where they are taken for another.
            const double share = rowTotal ? double(c.counts[t][n]) / rowTotal : 0.0;
            // Mistakes are shaded five times stronger, or rare ones would hardly show: a share of
            // 0.04 gives 0.2, and 0.2 or more gives full red.
            const double strength = t == n ? share : std::min(1.0, share * 5);
            const QColor full = t == n ? QColor(40, 90, 200) : QColor(210, 40, 40);
            // Blends from white at strength 0 to the full colour at 1: blue at 0.5 comes to (148,
            // 173, 228).
            const QColor shade(255 + int((full.red() - 255) * strength), 255 + int((full.green() - 255) * strength),
                               255 + int((full.blue() - 255) * strength));
            const QRect cell(kMargin + n * kCell, kMargin + t * kCell, kCell, kCell);
            p.fillRect(cell, shade);
            p.setPen(QColor(200, 200, 200));
            p.drawRect(cell);
            // White figures stay readable on a dark cell, black ones on a pale cell.
            p.setPen(strength > 0.55 ? Qt::white : Qt::black);
            p.drawText(cell, Qt::AlignCenter, QString::number(c.counts[t][n]));
        }
        // The last cell may have left the pen white, which would not show on the white margin.
        p.setPen(Qt::black);
        p.drawText(QRect(kMargin + kDigits * kCell, kMargin + t * kCell, 90, kCell), Qt::AlignCenter,
                   QString::number(100 * c.digitAccuracy(t), 'f', 1) + " %");
    }
    // Painting has to end before the image is passed on to be saved.
    p.end();
    savePicture(image, file);
}
