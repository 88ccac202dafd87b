#pragma once
// A number drawn as digits side by side: the ink's connected pieces gathered
// into digits (a 4 in two strokes, a 5's flag, a 7's bar, a 1's flag or foot
// stay with their digit), digits that touch cut apart where the ink is
// thinnest, and the digits ordered left to right.
#include <cstdint>
#include <span>
#include <vector>

#include "Bitmap.h"

// Ink pixels of one row, from x0 up to but not including x1.
struct TInkRun {
    int32_t y = 0;
    int32_t x0 = 0;
    int32_t x1 = 0;
};

// One digit's ink: its bounding box in ink bitmap pixels and its runs.
struct TDigitInk {
    TRect box;
    std::vector<TInkRun> runs;
};

// The digits in the ink bitmap, left to right; none when it holds no ink (a
// pixel is ink when its blue byte is not 255). Every ink pixel belongs to
// exactly one digit.
std::vector<TDigitInk> splitDigits(const TBitmap& ink);

// The ink bitmap with every ink pixel of the other digits made white: what
// this digit alone would have left. With one digit it is the ink bitmap as it is.
void digitAlone(const TBitmap& ink, std::span<const TDigitInk> digits, std::size_t which, TBitmap& out);
