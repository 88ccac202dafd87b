/*
 * Holds a bitmap's pixels in one block, whose size, width, height and stride change together in
 * SetSize and Assign. Pixel access and copyRect find their bytes through ScanLine, which checks
 * the row, so callers clip first or meet ERangeError. Resizing moves the pixels to a new block, so
 * a row address taken earlier must not be used afterwards.
 */
#include "Bitmap.h"

#include <cstring>

#include "Errors.h"

namespace {

// Keeps one bitmap well inside what a 32-bit stride and offset can address.
constexpr int64_t kMaxBitmapBytes = int64_t{1} << 30;

// Rounds a row's bytes up to a multiple of four: width 5 needs 15 bytes, and (15 + 3) / 4 * 4
// gives 16.
int64_t strideFor(int32_t width) { return (int64_t{width} * 3 + 3) / 4 * 4; }

}  // namespace

TBitmap::TBitmap() : FCanvas(*this) {}

TBitmap::TBitmap(int32_t width, int32_t height) : FCanvas(*this) { SetSize(width, height); }

void TBitmap::SetWidth(int32_t width) { SetSize(width, FHeight); }

void TBitmap::SetHeight(int32_t height) { SetSize(FWidth, height); }

void TBitmap::SetSize(int32_t width, int32_t height)
{
    if (width < 0 || height < 0) throw ERangeError();
    const int64_t stride = strideFor(width);
    // Dividing the limit, rather than multiplying stride by height, keeps the test itself from
    // overflowing 64 bits.
    if (height > 0 && stride > kMaxBitmapBytes / height) throw Exception("ビットマップが大きすぎます");
    if (width == FWidth && height == FHeight) return;

    std::vector<uint8_t> pixels(static_cast<std::size_t>(stride * height), 0);
    const std::size_t shared = static_cast<std::size_t>(std::min(width, FWidth)) * 3;
    for (int32_t y = 0; shared > 0 && y < std::min(height, FHeight); ++y)
        std::memcpy(pixels.data() + y * stride, FPixels.data() + int64_t{y} * FStride, shared);
    // The members change only from here on, so a failed allocation above leaves the bitmap as it
    // was.
    FPixels = std::move(pixels);
    FWidth = width;
    FHeight = height;
    FStride = static_cast<int32_t>(stride);
}

uint8_t* TBitmap::ScanLine(int32_t y)
{
    if (y < 0 || y >= FHeight) throw ERangeError();
    return FPixels.data() + int64_t{y} * FStride;
}

const uint8_t* TBitmap::ScanLine(int32_t y) const
{
    if (y < 0 || y >= FHeight) throw ERangeError();
    return FPixels.data() + int64_t{y} * FStride;
}

TColor TBitmap::Pixel(int32_t x, int32_t y) const
{
    if (x < 0 || x >= FWidth) throw ERangeError();
    const uint8_t* p = ScanLine(y) + int64_t{x} * 3;
    return rgbColor(p[2], p[1], p[0]);
}

void TBitmap::SetPixel(int32_t x, int32_t y, TColor color)
{
    if (x < 0 || x >= FWidth) throw ERangeError();
    uint8_t* p = ScanLine(y) + int64_t{x} * 3;
    p[0] = blueOf(color);
    p[1] = greenOf(color);
    p[2] = redOf(color);
}

void TBitmap::Assign(const TBitmap& source)
{
    if (&source == this) return;
    FPixels = source.FPixels;
    FWidth = source.FWidth;
    FHeight = source.FHeight;
    FStride = source.FStride;
}

void copyRect(TBitmap& target, const TBitmap& source, const TRect& rect)
{
    const TRect r = intersect(intersect(rect, target.Bounds()), source.Bounds());
    if (r.isEmpty()) return;
    const std::size_t bytes = static_cast<std::size_t>(r.Right - r.Left) * 3;
    // memmove, because source and target may be the same bitmap.
    for (int32_t y = r.Top; y < r.Bottom; ++y)
        std::memmove(target.ScanLine(y) + int64_t{r.Left} * 3, source.ScanLine(y) + int64_t{r.Left} * 3, bytes);
}
