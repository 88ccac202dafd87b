#pragma once
// Redraws a centre line on the ink bitmap the way a user draws a digit in
// the window: the program's own 16-pixel pen segments, at a chosen size,
// place, slant and wobble of the hand.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "Bitmap.h"
#include "CentreLine.h"

constexpr int32_t kDrawingAreaSize = 420;  // the window's drawing area

struct TDrawStyle {
    float height = 240;  // of the ink, in pixels, before it is fitted to the area
    float left = 0.5f;   // place in the room left over, 0 (left edge) to 1 (right edge)
    float top = 0.5f;
    float slant = 0;     // x moves by slant times the height above the centre
    float rotation = 0;  // radians
    float aspect = 1;    // width factor
    float wobble = 0;    // amplitude of the hand's slow drift, as a share of the height
    std::array<float, 6> wobbleWave{};  // two waves: x and y frequency and phase each
};

// The window's two bitmaps, kept from drawing to drawing.
struct TDrawingArea {
    TBitmap ink;      // what recognition reads
    TBitmap display;  // the one the user sees; wiped with the ink one, not drawn on
};

// The whole pixel nearest a point, as the mouse reports it.
TPoint nearestPixel(TPointF p);

// Points of a drawing with the hand's shape changes, fitted into the area at
// the style's size and place, in the area's pixels.
std::vector<TPointF> placedPoints(std::span<const TPointF> points, const TDrawStyle& style);

// Wipes the area as the window does (420 x 420, white, the stroke pen), then
// draws the centre line on the ink bitmap.
void drawDigit(TDrawingArea& area, const TCentreLine& line, const TDrawStyle& style);
