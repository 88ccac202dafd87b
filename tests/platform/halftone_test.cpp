/*
 * Checks image scaling by area averaging against a slow reference that follows the definition
 * directly. fillPattern supplies varied pixels, stretchHalftone scales them, and expectedPixel
 * recomputes each target pixel in whole numbers, so the comparison can demand equality. The
 * remaining tests use inputs whose result is plain without the reference: one colour, matching
 * blocks, exact halves and empty rectangles.
 */
#include <gtest/gtest.h>

#include <array>

#include "Bitmap.h"
#include "Halftone.h"
#include "Picture.h"

namespace {

// The average straight from its definition: every target pixel against every
// source pixel of the rectangle, white outside the source bitmap.
TColor expectedPixel(const TBitmap& source, int64_t left, int64_t top, int64_t sw, int64_t sh, int64_t dw, int64_t dh,
                     int64_t i, int64_t k)
{
    const auto overlap = [](int64_t a0, int64_t a1, int64_t b0, int64_t b1) { return std::max<int64_t>(0, std::min(a1, b1) - std::max(a0, b0)); };
    std::array<int64_t, 3> sums{};
    for (int64_t r = 0; r < sh; ++r) {
        for (int64_t j = 0; j < sw; ++j) {
            // Both grids are measured in a common unit, in which a target pixel is sw wide and a
            // source pixel dw. Reducing 7 pixels to 3, target pixel 0 spans 0 to 7 and the source
            // pixels span 0 to 3, 3 to 6 and 6 to 9, so the weights are 3, 3 and 1.
            const int64_t weight = overlap(i * sw, (i + 1) * sw, j * dw, (j + 1) * dw) * overlap(k * sh, (k + 1) * sh, r * dh, (r + 1) * dh);
            const int64_t x = left + j, y = top + r;
            const bool inside = x >= 0 && x < source.Width() && y >= 0 && y < source.Height();
            const TColor c = inside ? source.Pixel(int32_t(x), int32_t(y)) : clWhite;
            sums[0] += weight * redOf(c);
            sums[1] += weight * greenOf(c);
            sums[2] += weight * blueOf(c);
        }
    }
    // The weights of one target pixel add up to its own area in those units, sw * sh, which is
    // therefore the divisor.
    const int64_t area = sw * sh;
    // Adding half the divisor before the integer division rounds halves up: a sum of 255 over an
    // area of 2 gives (510 + 2) / 4 = 128.
    const auto rounded = [&](int64_t sum) { return uint8_t((2 * sum + area) / (2 * area)); };
    return rgbColor(rounded(sums[0]), rounded(sums[1]), rounded(sums[2]));
}

// Gives each channel its own dependence on x and y, so that mixed-up channels or axes change the
// result. Values outside a byte wrap modulo 256.
void fillPattern(TBitmap& bitmap, int32_t width, int32_t height)
{
    bitmap.SetSize(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, rgbColor(uint8_t(x * 37 + y * 11), uint8_t(x * y * 13 + 5), uint8_t(255 - x * 7 - y * 29)));
}

}  // namespace

TEST(Halftone, MatchesTheExactAreaAverage)
{
    // The cases include reduction, enlargement, equal size, and source rectangles partly or wholly
    // outside the bitmap, where white is averaged in.
    const struct {
        int32_t sourceWidth, sourceHeight, left, top, width, height, targetWidth, targetHeight;
    } cases[] = {
        {7, 5, 0, 0, 7, 5, 3, 2},    {7, 5, 1, 1, 5, 3, 2, 2},     {9, 9, -4, -2, 17, 13, 4, 3},
        {6, 4, 2, 1, 3, 2, 5, 7},    {5, 5, -20, -20, 45, 45, 16, 16}, {8, 3, 6, 2, 9, 9, 3, 3},
        {3, 3, 10, 10, 4, 4, 2, 2},  {11, 7, 0, 0, 11, 7, 11, 7},
    };
    for (const auto& c : cases) {
        TBitmap source, target(c.targetWidth, c.targetHeight);
        fillPattern(source, c.sourceWidth, c.sourceHeight);
        stretchHalftone(target, source, c.left, c.top, c.width, c.height);
        for (int32_t k = 0; k < c.targetHeight; ++k)
            for (int32_t i = 0; i < c.targetWidth; ++i)
                ASSERT_EQ(target.Pixel(i, k), expectedPixel(source, c.left, c.top, c.width, c.height, c.targetWidth, c.targetHeight, i, k))
                    << "pixel " << i << "," << k << " of the case with source rect " << c.left << "," << c.top << " " << c.width << "x" << c.height;
    }
}

TEST(Halftone, SingleInkPixelSpreadsItsColourOverTheGlyph)
{
    TBitmap source(1, 1), target(16, 16);
    source.SetPixel(0, 0, rgbColor(3, 140, 77));
    // Each target pixel lies wholly within the single source pixel, so enlarging must neither
    // blend in white nor round the colour.
    stretchHalftone(target, source, 0, 0, 1, 1);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(target.Pixel(x, y), rgbColor(3, 140, 77)) << x << "," << y;
}

TEST(Halftone, TwoByTwoBlocksReduceToTheirColours)
{
    TBitmap source(32, 32), target(16, 16);
    // Block coordinates reach 15, so the multiples of 16 stay within a byte and each block has a
    // colour of its own.
    const auto blockColour = [](int32_t bx, int32_t by) { return rgbColor(uint8_t(bx * 16), uint8_t(by * 16), uint8_t(bx ^ by)); };
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x) source.SetPixel(x, y, blockColour(x / 2, y / 2));
    // Each target pixel covers exactly one block; a grid off by one source pixel would mix
    // neighbouring colours.
    stretchHalftone(target, source, 0, 0, 32, 32);
    for (int32_t y = 0; y < 16; ++y)
        for (int32_t x = 0; x < 16; ++x) ASSERT_EQ(target.Pixel(x, y), blockColour(x, y)) << x << "," << y;
}

TEST(Halftone, HalvesRoundUp)
{
    TBitmap source;
    resetWhite(source, 2, 1);
    source.SetPixel(0, 0, clBlack);
    TBitmap target(1, 1);
    stretchHalftone(target, source, 0, 0, 2, 1);
    // Black and white in equal parts average 127.5.
    EXPECT_EQ(target.Pixel(0, 0), rgbColor(128, 128, 128));
    stretchHalftone(target, source, -1, 0, 3, 1);  // black, white and the white outside: 170
    EXPECT_EQ(target.Pixel(0, 0), rgbColor(170, 170, 170));
}

TEST(Halftone, EmptySourceRectangleLeavesTheTargetAlone)
{
    // The source is black, so a stray write to the white target would show as '#'.
    TBitmap source(4, 4), target;
    for (const auto& [width, height] : {std::pair{0, 4}, {4, 0}, {-1, 4}, {4, INT32_MIN}}) {
        resetWhite(target, 3, 3);
        stretchHalftone(target, source, 0, 0, width, height);
        EXPECT_EQ(pictureOf(target), (Picture{"...", "...", "..."})) << width << "x" << height;
    }
}
