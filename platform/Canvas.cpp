/*
 * Turns the canvas's drawing calls into byte writes on its bitmap, each clipped before a row is
 * touched. Rectangles and ellipses are cut into one horizontal run per row or piece of a row, and
 * fillSpan writes each run; lines go to the raster functions, and Draw copies rows directly. Pen
 * and brush are read at the moment of each call.
 */
#include "Canvas.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>

#include "Bitmap.h"
#include "Raster.h"

TRect fillSpan(TBitmap& bitmap, int32_t y, TSpan span, TColor color)
{
    if (y < 0 || y >= bitmap.Height()) return {};
    const int32_t first = int32_t(std::max<int64_t>(span.First, 0));
    const int32_t last = int32_t(std::min<int64_t>(span.Last, int64_t{bitmap.Width()} - 1));
    if (last < first) return {};
    const uint8_t b = blueOf(color), g = greenOf(color), r = redOf(color);
    uint8_t* pixel = bitmap.ScanLine(y) + int64_t{first} * 3;
    // White, black and greys, nearly all that is ever drawn, fill as bytes.
    if (b == g && g == r) {
        std::memset(pixel, b, std::size_t(last - first + 1) * 3);
    } else {
        for (int32_t x = first; x <= last; ++x, pixel += 3) {
            pixel[0] = b;
            pixel[1] = g;
            pixel[2] = r;
        }
    }
    // The span includes its last pixel but a TRect excludes its right edge: columns 2 to 4 of row
    // 1 give {2, 1, 5, 2}.
    return {first, y, last + 1, y + 1};
}

TRect TCanvas::LineTo(int32_t x, int32_t y)
{
    const TPoint from = FPenPos;
    // Moved before the style test, so a clear pen still changes where the next line starts.
    FPenPos = {x, y};
    if (Pen.Style == TPenStyle::psClear) return {};
    if (Pen.Width <= 1) return drawThinLine(FBitmap, from, FPenPos, Pen.Color);
    return drawWideLine(FBitmap, from, FPenPos, Pen.Width, Pen.Color);
}

void TCanvas::FillRect(const TRect& rect)
{
    if (Brush.Style == TBrushStyle::bsClear) return;
    const TRect r = intersect(rect, FBitmap.Bounds());
    for (int32_t y = r.Top; y < r.Bottom; ++y) fillSpan(FBitmap, y, {r.Left, int64_t{r.Right} - 1}, Brush.Color);
}

void TCanvas::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    const bool filled = Brush.Style == TBrushStyle::bsSolid;
    const bool outlined = Pen.Style == TPenStyle::psSolid;
    const int64_t w = std::max(Pen.Width, 1);
    const int64_t boxWidth = std::abs(int64_t{right} - left);
    const int64_t boxHeight = std::abs(int64_t{bottom} - top);
    // Semi-axes in doubled units: the box's own, grown by (w-1)/2 and shrunk by (w+1)/2.
    const TEllipse2 fill{int64_t{left} + right, int64_t{top} + bottom, boxWidth, boxHeight};
    // For a box 10 wide and a pen of 3, the doubled semi-axes are 12 outside and 6 inside, that is
    // 6 and 3 pixels: a ring 3 wide centred on the fill's edge at 5.
    const TEllipse2 outer{fill.CentreX2, fill.CentreY2, boxWidth + w - 1, boxHeight + w - 1};
    const TEllipse2 inner{fill.CentreX2, fill.CentreY2, boxWidth - w - 1, boxHeight - w - 1};

    // The outline reaches beyond the box, so the rows must come from the outer ellipse when there
    // is one.
    const TSpan rows = ellipseRows(outlined ? outer : fill);
    for (int64_t y = std::max<int64_t>(rows.First, 0); y <= std::min<int64_t>(rows.Last, FBitmap.Height() - 1); ++y) {
        const int32_t row = int32_t(y);
        // The fill goes first because it runs under the inner half of the outline, which then
        // covers it.
        if (filled) fillSpan(FBitmap, row, ellipseSpan(fill, row), Brush.Color);
        if (!outlined) continue;
        const TSpan ring = ellipseSpan(outer, row);
        const TSpan hole = ellipseSpan(inner, row);
        if (hole.isEmpty()) {
            fillSpan(FBitmap, row, ring, Pen.Color);
        } else {
            // Two pieces, left and right of the hole, leave the brush's fill or the old pixels
            // between them untouched.
            fillSpan(FBitmap, row, {ring.First, hole.First - 1}, Pen.Color);
            fillSpan(FBitmap, row, {hole.Last + 1, ring.Last}, Pen.Color);
        }
    }
}

void TCanvas::Draw(int32_t x, int32_t y, const TBitmap& source)
{
    // Drawing onto itself could read pixels already overwritten, so it works from a copy.
    if (&source == &FBitmap) {
        TBitmap copy;
        copy.Assign(source);
        Draw(x, y, copy);
        return;
    }
    const int64_t left = std::max<int64_t>(x, 0);
    const int64_t right = std::min<int64_t>(int64_t{x} + source.Width(), FBitmap.Width());
    const int64_t top = std::max<int64_t>(y, 0);
    const int64_t bottom = std::min<int64_t>(int64_t{y} + source.Height(), FBitmap.Height());
    if (right <= left) return;
    for (int64_t row = top; row < bottom; ++row) {
        // A negative x skips the source columns cut off: x = -3 gives left = 0 and starts at
        // source column 3.
        const uint8_t* from = source.ScanLine(int32_t(row - y)) + (left - x) * 3;
        std::copy(from, from + (right - left) * 3, FBitmap.ScanLine(int32_t(row)) + left * 3);
    }
}
