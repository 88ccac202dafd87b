#pragma once
// Small bitmaps as text, one character per pixel, so that a failing raster
// test prints the picture it got next to the one it wanted.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Bitmap.h"

using Picture = std::vector<std::string>;

// '#' for `ink`, '.' for white, '?' for anything else.
inline Picture pictureOf(const TBitmap& bitmap, TColor ink = clBlack)
{
    Picture rows;
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int32_t x = 0; x < bitmap.Width(); ++x) {
            const TColor c = bitmap.Pixel(x, y);
            row += c == ink ? '#' : c == clWhite ? '.' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// '#' for `color`, '.' for anything else.
inline Picture maskOf(const TBitmap& bitmap, TColor color)
{
    Picture rows;
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        std::string row;
        for (int32_t x = 0; x < bitmap.Width(); ++x) row += bitmap.Pixel(x, y) == color ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// '#' where `covered` holds, '.' elsewhere.
inline Picture pictureWhere(int32_t width, int32_t height, const std::function<bool(int64_t, int64_t)>& covered)
{
    Picture rows(std::size_t(height), std::string(std::size_t(width), '.'));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (covered(x, y)) rows[std::size_t(y)][std::size_t(x)] = '#';
    return rows;
}

// A white bitmap whose canvas draws in black with a `penWidth` pen.
inline void resetWhite(TBitmap& bitmap, int32_t width, int32_t height, int32_t penWidth = 1)
{
    bitmap.SetSize(width, height);
    bitmap.Canvas().Brush = {TBrushStyle::bsSolid, clWhite};
    bitmap.Canvas().FillRect(bitmap.Bounds());
    bitmap.Canvas().Pen = {penWidth, TPenStyle::psSolid, clBlack};
}
