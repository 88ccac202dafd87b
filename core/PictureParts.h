#pragma once
// The pieces both pictures of what the network saw are drawn with: filled
// and outlined rectangles, centred text in the numbers font, and bars that
// show a value from 0 to 1 on a slot of their own.
#include <cstdint>
#include <string_view>

#include "Bitmap.h"

constexpr int32_t kTextScale = 2;

// A bar's place. A value of 1 fills `full`; a value v from 0 to 1 fills the
// first round(v × length) pixels from the left (a horizontal bar) or from the
// top (a vertical one), or from the bottom for a bar that `rises`. Values
// below 0 draw no bar, above 1 the full one.
struct TBarSlot {
    TRect full;
    bool vertical = false;
    bool rises = false;
    constexpr int32_t length() const { return vertical ? full.Bottom - full.Top : full.Right - full.Left; }
};

void fill(TBitmap& picture, const TRect& rect, TColor colour);
// A one-pixel outline just inside `rect`.
void outline(TBitmap& picture, const TRect& rect, TColor colour);
// A grey frame around an area, outside it.
void frame(TBitmap& picture, const TRect& area);
// Text at kTextScale whose centre lies at x, its top at y.
void centredText(TBitmap& picture, int32_t x, int32_t y, std::string_view text);
// The pixels a value fills of a bar `length` long.
int32_t barPixels(float value, int32_t length);
void bar(TBitmap& picture, const TBarSlot& slot, float value, TColor colour);
// A glyph's pixels as square cells `cell` pixels a side, its top left at (left, top).
void glyphCells(TBitmap& picture, const TBitmap& glyph, int32_t left, int32_t top, int32_t cell);
// Where a box of ink bitmap pixels falls in `area`, which shows the ink
// square (left, top, side) scaled to the area's width: widened to whole
// pixels, since its edges fall between the scaled ones, and kept inside the area.
TRect scaledInkBox(const TRect& box, int32_t left, int32_t top, int32_t side, const TRect& area);
// A solid black triangle filling `mark`, its point to the right or, when `up`, to the top.
void triangleMark(TBitmap& picture, const TRect& mark, bool up);
