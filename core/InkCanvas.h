#pragma once
// The two bitmaps behind the drawing area: the ink bitmap (strokes only, what
// recognition reads) and the display bitmap (a grey guide cross under the
// same strokes, what the user sees). Strokes are 16-pixel black round-pen
// segments.
#include <cstdint>

#include "Bitmap.h"

constexpr int32_t kInkPenWidth = 16;

// Wipes both bitmaps at the given size: the ink bitmap white, the display
// bitmap white with the guide cross; both are left holding the stroke pen.
void resetInkBitmaps(TBitmap& bmp, TBitmap& bmp2, int32_t width, int32_t height);

// Gives a bitmap the stroke pen: solid, black, 16 pixels wide.
void setInkPen(TBitmap& bitmap);

// One segment of a stroke on one bitmap, with the pen it holds; returns the
// pixels that may have changed.
TRect inkSegment(TBitmap& bitmap, TPoint from, TPoint to);

// One segment of a stroke on the ink bitmap, then on the display bitmap.
TRect drawSegment(TBitmap& bmp, TBitmap& bmp2, TPoint from, TPoint to);
