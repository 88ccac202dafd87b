/*
 * Paints a grid of generated digits, one row per stroke model with its name on the left, and saves
 * it as a picture. A single drawing area is reused for all cells, so each drawing is scaled into
 * the sheet before the next one replaces it.
 */
#include "StyleSheet.h"

#include <QPainter>

#include "Report.h"
#include "StrokeModels.h"
#include "StyleDrawing.h"

namespace {

constexpr int kCell = 84;    // one 420 x 420 drawing, a fifth of its size
constexpr int kLabel = 190;  // room for the model's name

}  // namespace

void saveStyleSheet(const std::filesystem::path& file, int32_t perModel, uint64_t seed)
{
    const std::span<const TStrokeModel> models = strokeModels();
    QImage sheet(kLabel + perModel * kCell, static_cast<int>(models.size()) * kCell, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    QFont font = p.font();
    font.setPixelSize(14);
    p.setFont(font);
    TDrawingArea area;
    for (std::size_t m = 0; m < models.size(); ++m) {
        const int top = static_cast<int>(m) * kCell;
        p.setPen(Qt::black);
        p.drawText(QRect(6, top, kLabel - 6, kCell), Qt::AlignVCenter | Qt::AlignLeft, models[m].name);
        for (int32_t n = 0; n < perModel; ++n) {
            // Each cell has its own number for the generator, 2005 for drawing 5 of model 2; rows
            // would share numbers if perModel exceeded 1000.
            drawModel(area, models[m], TRandom(seed, m * 1000 + static_cast<uint64_t>(n)).next());
            const TBitmap& ink = area.ink;
            // This QImage uses the bitmap's memory without copying it, so it must not outlive the
            // ink or be used after the next drawModel.
            const QImage drawing(ink.ScanLine(0), ink.Width(), ink.Height(), ink.Stride(), QImage::Format_BGR888);
            const QRect cell(kLabel + n * kCell, top, kCell, kCell);
            p.drawImage(cell, drawing);
            p.setPen(QColor(190, 190, 190));
            // drawRect's outline reaches one pixel past the rectangle's size, so the smaller one
            // keeps it inside the cell.
            p.drawRect(cell.adjusted(0, 0, -1, -1));
        }
    }
    p.end();
    savePicture(sheet, file);
}
