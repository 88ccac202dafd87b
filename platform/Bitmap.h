#pragma once
// A raster image of 24-bit pixels, stored per pixel as blue, green, red bytes,
// rows from the top, each row padded to a multiple of four bytes. It owns a
// canvas that draws on it.
#include <cstdint>
#include <vector>

#include "Canvas.h"
#include "Color.h"
#include "Geometry.h"

enum class TPixelFormat { pf24bit };

class TBitmap {
public:
    TBitmap();
    TBitmap(int32_t width, int32_t height);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    // Resizing keeps the pixels the old and new sizes share; new pixels are black.
    // A negative size raises ERangeError.
    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    void SetSize(int32_t width, int32_t height);

    TPixelFormat PixelFormat() const { return TPixelFormat::pf24bit; }
    void SetPixelFormat(TPixelFormat) {}  // 24 bits per pixel is the only format

    // Address of row y's first pixel; ERangeError outside 0..Height-1.
    uint8_t* ScanLine(int32_t y);
    const uint8_t* ScanLine(int32_t y) const;
    int32_t Stride() const { return FStride; }

    // Pixel colour as 0x00BBGGRR; ERangeError outside the bitmap.
    TColor Pixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, TColor color);

    // Takes the other bitmap's size and pixels (not its canvas settings).
    void Assign(const TBitmap& source);

    TRect Bounds() const { return {0, 0, FWidth, FHeight}; }
    TCanvas& Canvas() { return FCanvas; }

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int32_t FStride = 0;
    std::vector<uint8_t> FPixels;
    TCanvas FCanvas;
};

// Copies the pixels of `rect` from source into target at the same place,
// clipped to both bitmaps.
void copyRect(TBitmap& target, const TBitmap& source, const TRect& rect);
