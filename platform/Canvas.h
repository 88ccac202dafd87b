#pragma once
// Drawing on a bitmap with a pen and a brush, clipped to the bitmap.
// Raster rules: a filled rectangle covers columns Left..Right-1 and rows
// Top..Bottom-1; a 1-pixel line leaves out its end point; a wider pen draws
// round ends and joins (pixels whose centres lie within half the width of the
// segment), so a zero-length segment leaves a dot. Clipping is analytic: the
// cost of a line is bounded by the bitmap's size whatever its coordinates.
#include <cstdint>

#include "Color.h"
#include "Geometry.h"

class TBitmap;

enum class TPenStyle { psSolid, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TPen {
    int32_t Width = 1;  // 1 or less draws the 1-pixel line
    TPenStyle Style = TPenStyle::psSolid;
    TColor Color = clBlack;
};

struct TBrush {
    TBrushStyle Style = TBrushStyle::bsSolid;
    TColor Color = clWhite;
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& owner) : FBitmap(owner) {}
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    TBrush Brush;

    TPoint PenPos() const { return FPenPos; }
    void MoveTo(int32_t x, int32_t y) { FPenPos = {x, y}; }
    // Draws from the pen position to (x, y) and moves the pen there.
    // Returns the pixels it may have changed, clipped to the bitmap.
    TRect LineTo(int32_t x, int32_t y);
    void FillRect(const TRect& rect);
    // The ellipse inscribed in the box (right and bottom excluded), filled
    // with the brush and outlined with the pen.
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // Copies source at natural size with its top-left corner at (x, y).
    void Draw(int32_t x, int32_t y, const TBitmap& source);

private:
    TBitmap& FBitmap;
    TPoint FPenPos;
};
