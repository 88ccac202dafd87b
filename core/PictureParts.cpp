/*
 * Draws the simple shapes of the explanation pictures and works out where they go. Nearly every
 * shape comes down to fill(), which paints one rectangle whose right and bottom edges are
 * exclusive; outlines, bars, glyph cells and triangles are built from such rectangles.
 */
#include "PictureParts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "PixelFont.h"

void fill(TBitmap& picture, const TRect& rect, TColor colour)
{
    picture.Canvas().Brush = {TBrushStyle::bsSolid, colour};
    picture.Canvas().FillRect(rect);
}

void outline(TBitmap& picture, const TRect& rect, TColor colour)
{
    // The corners are painted by two strips each, which does no harm as both use the same colour.
    fill(picture, {rect.Left, rect.Top, rect.Right, rect.Top + 1}, colour);
    fill(picture, {rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, colour);
    fill(picture, {rect.Left, rect.Top, rect.Left + 1, rect.Bottom}, colour);
    fill(picture, {rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, colour);
}

void frame(TBitmap& picture, const TRect& area)
{
    outline(picture, {area.Left - 1, area.Top - 1, area.Right + 1, area.Bottom + 1}, clGuide);
}

void centredText(TBitmap& picture, int32_t x, int32_t y, std::string_view text)
{
    drawPixelText(picture, x - pixelTextWidth(text, kTextScale) / 2, y, text, clBlack, kTextScale);
}

int32_t barPixels(float value, int32_t length)
{
    if (!(value > 0.0f)) return 0;  // NaN too
    // The cap comes before the rounding, so even an infinite value gives just the full length. A
    // score of 0.873 on a 50 pixel bar is 43.65, drawn as 44.
    return static_cast<int32_t>(std::lround(std::min(double{value}, 1.0) * length));
}

void bar(TBitmap& picture, const TBarSlot& slot, float value, TColor colour)
{
    const int32_t pixels = barPixels(value, slot.length());
    const TRect& f = slot.full;
    if (!slot.vertical) return fill(picture, {f.Left, f.Top, f.Left + pixels, f.Bottom}, colour);
    fill(picture, slot.rises ? TRect{f.Left, f.Bottom - pixels, f.Right, f.Bottom} : TRect{f.Left, f.Top, f.Right, f.Top + pixels},
         colour);
}

void glyphCells(TBitmap& picture, const TBitmap& glyph, int32_t left, int32_t top, int32_t cell)
{
    for (int32_t row = 0; row < glyph.Height(); ++row)
        for (int32_t column = 0; column < glyph.Width(); ++column)
            fill(picture, {left + column * cell, top + row * cell, left + (column + 1) * cell, top + (row + 1) * cell},
                 glyph.Pixel(column, row));
}

TRect scaledInkBox(const TRect& box, int32_t left, int32_t top, int32_t side, const TRect& area)
{
    // In 64 bits, so that offset times width below cannot overflow.
    const int64_t scaled = area.Right - area.Left;
    const auto at = [&](int64_t inkOffset, bool roundUp) {
        // Adding side - 1 turns the truncating division into a rounding up. With side 100 and an
        // area 232 wide, ink offsets 10 to 11 become 2320 / 100 = 23 and 2651 / 100 = 26.
        const int64_t scaledOffset = inkOffset * scaled + (roundUp ? side - 1 : 0);
        return static_cast<int32_t>(std::clamp<int64_t>(scaledOffset / side, 0, scaled));
    };
    return {area.Left + at(box.Left - left, false), area.Top + at(box.Top - top, false), area.Left + at(box.Right - left, true),
            area.Top + at(box.Bottom - top, true)};
}

void triangleMark(TBitmap& picture, const TRect& mark, bool up)
{
    if (up) {
        const int32_t middle = (mark.Left + mark.Right) / 2;
        // Each column starts one pixel lower for every step from the middle. A mark 7 wide must be
        // at least 4 high, or its outer columns come out empty.
        for (int32_t x = mark.Left; x < mark.Right; ++x)
            fill(picture, {x, mark.Top + std::abs(x - middle), x + 1, mark.Bottom}, clBlack);
        return;
    }
    const int32_t middle = (mark.Top + mark.Bottom) / 2;
    for (int32_t y = mark.Top; y < mark.Bottom; ++y)
        fill(picture, {mark.Left, y, mark.Left + (mark.Right - mark.Left) - std::abs(y - middle), y + 1}, clBlack);
}
