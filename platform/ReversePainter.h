#pragma once
// Lines painted last first. Each pixel takes the colour of the first line
// given that covers it, which is the last one drawn, so the bitmap ends
// exactly as if the canvas had drawn the lines in their order, while every
// pixel is written at most once however many lines cross it. Worth it where
// lines overlap by the thousand, as in a network diagram.
#include <cstdint>
#include <vector>

#include "Color.h"
#include "Geometry.h"
#include "Raster.h"

class TReversePainter {
public:
    explicit TReversePainter(TBitmap& bitmap);

    // The line the canvas's LineTo draws from `from` to `to` with a solid pen
    // of this width and colour, under every line given before it.
    void LineUnder(TPoint from, TPoint to, int32_t penWidth, TColor color);

private:
    void paintUncovered(int32_t y, TSpan span, TColor color);

    TBitmap& FBitmap;
    int64_t FWordsPerRow;
    std::vector<uint64_t> FCovered;  // one bit per pixel, set once a line has painted it
};
