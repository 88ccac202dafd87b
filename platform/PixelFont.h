#pragma once
// A small fixed-width bitmap font for the numbers in our pictures: each
// character 5 by 7 pixels on a 6-pixel advance, drawn at a whole-number
// scale. It holds the digits, the signs and separators numbers are written
// with, the letters of NAN and INF, and "×"; any other character shows as an
// empty box, so a missing one is seen rather than silently dropped.
#include <cstdint>
#include <string_view>

#include "Color.h"
#include "Geometry.h"

class TBitmap;

constexpr int32_t kPixelFontWidth = 5;
constexpr int32_t kPixelFontHeight = 7;
constexpr int32_t kPixelFontAdvance = 6;

// The width in pixels of UTF-8 text at the scale: one advance per character,
// without the blank column after the last.
int32_t pixelTextWidth(std::string_view text, int32_t scale);

// Draws UTF-8 text with its top-left corner at (x, y), clipped to the bitmap;
// returns the rectangle the text occupies.
TRect drawPixelText(TBitmap& bitmap, int32_t x, int32_t y, std::string_view text, TColor color, int32_t scale);
