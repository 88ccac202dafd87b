#pragma once
// The canvas's rasterizers. Each works out, row by row, which pixels a shape
// covers inside the bitmap, so its cost never depends on how far the shape
// reaches beyond it.
#include <cstdint>
#include <functional>

#include "Bitmap.h"

// Columns First..Last of one row, both included; empty when Last < First.
struct TSpan {
    int64_t First = 0;
    int64_t Last = -1;
    bool isEmpty() const { return Last < First; }
};

// Paints the part of `span` on row y that lies inside the bitmap and returns
// the rectangle painted (empty when none).
TRect fillSpan(TBitmap& bitmap, int32_t y, TSpan span, TColor color);

// Receives a shape's pixels one run at a time: row y, columns `span`, both
// inside the bitmap and the span never empty.
using TRunSink = std::function<void(int32_t y, TSpan span)>;

// The runs of the 1-pixel line from `from` to `to`, end point left out, inside
// a bitmap of the given size: each of its rows once, top to bottom or bottom to top.
void thinLineRuns(int32_t width, int32_t height, TPoint from, TPoint to, const TRunSink& sink);

// The runs of the round-ended stroke of a pen `penWidth` pixels wide (at
// least 2) inside a bitmap of the given size: each of its rows once, top to bottom.
void wideLineRuns(int32_t width, int32_t height, TPoint from, TPoint to, int32_t penWidth, const TRunSink& sink);

// The 1-pixel line from `from` to `to`, end point left out.
TRect drawThinLine(TBitmap& bitmap, TPoint from, TPoint to, TColor color);

// The round-ended stroke of a pen `width` pixels wide (at least 2).
TRect drawWideLine(TBitmap& bitmap, TPoint from, TPoint to, int32_t width, TColor color);

// An axis-aligned ellipse in doubled coordinates, so that half-pixel centres
// and semi-axes stay integers.
struct TEllipse2 {
    int64_t CentreX2 = 0;
    int64_t CentreY2 = 0;
    int64_t SemiAxisX2 = 0;
    int64_t SemiAxisY2 = 0;
};

// The columns of row y whose pixel centres lie inside the ellipse (boundary included).
TSpan ellipseSpan(const TEllipse2& ellipse, int32_t y);

// The rows whose pixel centres the ellipse can reach.
TSpan ellipseRows(const TEllipse2& ellipse);
