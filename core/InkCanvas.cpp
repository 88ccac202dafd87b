/*
 * Keeps two bitmaps in step: drawSegment puts each stroke segment on both, so that only the guide
 * cross sets them apart. resetInkBitmaps must come first, since a segment is drawn with whatever
 * size and pen the bitmap holds.
 */
#include "InkCanvas.h"

namespace {

void fillWhite(TBitmap& bitmap, int32_t width, int32_t height)
{
    bitmap.SetWidth(width);
    bitmap.SetHeight(height);
    bitmap.SetPixelFormat(TPixelFormat::pf24bit);
    TCanvas& canvas = bitmap.Canvas();
    canvas.Brush.Style = TBrushStyle::bsSolid;
    canvas.Brush.Color = clWhite;
    canvas.FillRect({0, 0, bitmap.Width(), bitmap.Height()});
}

void setPen(TBitmap& bitmap, int32_t width, TColor color)
{
    TPen& pen = bitmap.Canvas().Pen;
    pen.Width = width;
    pen.Style = TPenStyle::psSolid;
    pen.Color = color;
}

}  // namespace

void setInkPen(TBitmap& bitmap) { setPen(bitmap, kInkPenWidth, clBlack); }

void resetInkBitmaps(TBitmap& bmp, TBitmap& bmp2, int32_t width, int32_t height)
{
    fillWhite(bmp, width, height);
    setInkPen(bmp);

    fillWhite(bmp2, width, height);
    setPen(bmp2, 1, clGuide);
    const int32_t w = bmp.Width();
    const int32_t h = bmp.Height();
    TCanvas& canvas = bmp2.Canvas();
    canvas.MoveTo(0, h / 2);
    canvas.LineTo(w, h / 2);
    canvas.MoveTo(w / 2, 0);
    canvas.LineTo(w / 2, h);
    // The cross was drawn with a one-pixel guide pen; without this line the strokes on the display
    // bitmap would come out just as thin and in the guide's colour.
    setInkPen(bmp2);
}

TRect inkSegment(TBitmap& bitmap, TPoint from, TPoint to)
{
    TCanvas& canvas = bitmap.Canvas();
    canvas.MoveTo(from.X, from.Y);
    return canvas.LineTo(to.X, to.Y);
}

TRect drawSegment(TBitmap& bmp, TBitmap& bmp2, TPoint from, TPoint to)
{
    const TRect ink = inkSegment(bmp, from, to);
    // One rectangle that covers the changes on both bitmaps.
    return unite(ink, inkSegment(bmp2, from, to));
}
