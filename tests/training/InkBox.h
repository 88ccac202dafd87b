#pragma once
// The box around the ink of a drawing, for tests of where and how large a
// drawing lands.
#include <algorithm>
#include <cstdint>

#include "Bitmap.h"
#include "InkCanvas.h"

struct TInkBox {
    int32_t left = 9999, top = 9999, right = -1, bottom = -1;
    int32_t grey = 0;  // pixels neither white nor black
    int32_t width() const { return right - left + 1; }
    int32_t height() const { return bottom - top + 1; }
};

inline TInkBox inkBox(const TBitmap& ink)
{
    TInkBox box;
    for (int32_t y = 0; y < ink.Height(); ++y)
        for (int32_t x = 0; x < ink.Width(); ++x)
            if (ink.Pixel(x, y) != clWhite) {
                box.grey += ink.Pixel(x, y) != clBlack;
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}
