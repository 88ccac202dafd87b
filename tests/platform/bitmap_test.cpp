/*
 * Exercises a 24-bit bitmap from its memory layout up to whole-image copies. The first tests pin
 * down row padding and byte order, which code reading ScanLine directly depends on, and the later
 * ones treat the bitmap as a picture and compare it as text. Failures are tested for their
 * exception type and also for leaving size and pixels untouched.
 */
#include <gtest/gtest.h>

#include "Bitmap.h"
#include "Errors.h"
#include "Picture.h"

TEST(Bitmap, RowsArePaddedToFourBytes)
{
    // A row takes three bytes per pixel, rounded up to a multiple of four: width 5 needs 15 bytes
    // and gets 16, while 420 needs exactly 1260 and gets no padding.
    const struct {
        int32_t width;
        int32_t stride;
    } cases[] = {{0, 0}, {1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}, {420, 1260}};
    for (const auto& c : cases) {
        TBitmap bitmap(c.width, 3);
        EXPECT_EQ(bitmap.Stride(), c.stride) << "width " << c.width;
        // A bitmap of width 0 has rows without bytes, so there is no row distance to measure.
        if (c.width > 0) {
            EXPECT_EQ(bitmap.ScanLine(1) - bitmap.ScanLine(0), c.stride) << "width " << c.width;
        }
    }
}

TEST(Bitmap, PixelsAreBlueGreenRedBytesFromTheTop)
{
    TBitmap bitmap(3, 2);
    bitmap.SetPixel(1, 1, rgbColor(10, 20, 30));
    const uint8_t* row = bitmap.ScanLine(1);
    // Pixel 1 starts at byte 1 * 3 = 3. Its bytes are blue, green, red, the reverse of the
    // argument order of rgbColor.
    EXPECT_EQ(row[3], 30);
    EXPECT_EQ(row[4], 20);
    EXPECT_EQ(row[5], 10);
    // As a number the colour has blue in the high byte and red in the low one: 30, 20, 10 is 0x1E,
    // 0x14, 0x0A.
    EXPECT_EQ(bitmap.Pixel(1, 1), 0x1E140Au);
    EXPECT_EQ(bitmap.Pixel(1, 0), clBlack);
}

TEST(Bitmap, AccessOutsideRaisesRangeError)
{
    TBitmap bitmap(4, 3);
    const TBitmap& constant = bitmap;
    const std::pair<int32_t, int32_t> outside[] = {{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {INT32_MIN, INT32_MAX}};
    for (const auto& [x, y] : outside) {
        EXPECT_THROW(constant.Pixel(x, y), ERangeError) << x << "," << y;
        EXPECT_THROW(bitmap.SetPixel(x, y, clWhite), ERangeError) << x << "," << y;
    }
    for (const int32_t y : {-1, 3}) {
        EXPECT_THROW(bitmap.ScanLine(y), ERangeError);
        EXPECT_THROW(constant.ScanLine(y), ERangeError);
    }
}

TEST(Bitmap, RefusesNegativeAndHugeSizesAndStaysAsItWas)
{
    TBitmap bitmap(2, 2);
    bitmap.SetPixel(1, 1, clRed);
    EXPECT_THROW(bitmap.SetWidth(-1), ERangeError);
    EXPECT_THROW(bitmap.SetHeight(-5), ERangeError);
    try {
        bitmap.SetSize(20000, 20000);  // 1.2e9 bytes
        FAIL() << "a 1.2 GB bitmap was accepted";
    } catch (const ERangeError&) {
        FAIL() << "too big is not a range error";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "ビットマップが大きすぎます");
    }
    // Here the byte count is about 1.4e19, beyond even a signed 64-bit integer, so a wrapped
    // product must not slip under the size limit.
    EXPECT_THROW(bitmap.SetSize(INT32_MAX, INT32_MAX), Exception);
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.Pixel(1, 1), clRed);
}

TEST(Bitmap, ResizingKeepsSharedPixelsAndBlackensNewOnes)
{
    TBitmap bitmap;
    resetWhite(bitmap, 3, 2);
    bitmap.SetPixel(2, 1, clRed);
    bitmap.SetSize(4, 3);
    // Growing from 3x2 to 4x3 adds column 3 and row 2, both black. The '?' is the red pixel, still
    // at (2, 1).
    EXPECT_EQ(pictureOf(bitmap, clBlack), (Picture{"...#", "..?#", "####"}));
    EXPECT_EQ(bitmap.Pixel(2, 1), clRed);
    bitmap.SetWidth(2);
    bitmap.SetHeight(1);
    EXPECT_EQ(pictureOf(bitmap, clBlack), (Picture{".."}));
}

TEST(Bitmap, AssignCopiesSizeAndPixels)
{
    TBitmap source;
    resetWhite(source, 5, 2);
    source.SetPixel(4, 1, clBlue);
    // The target starts narrower and taller than the source, so both dimensions have to be
    // replaced.
    TBitmap target(1, 7);
    target.Assign(source);
    EXPECT_EQ(target.Width(), 5);
    EXPECT_EQ(target.Height(), 2);
    EXPECT_EQ(target.Stride(), source.Stride());
    EXPECT_EQ(target.Pixel(4, 1), clBlue);
    source.SetPixel(4, 1, clWhite);
    EXPECT_EQ(target.Pixel(4, 1), clBlue) << "the copy shares memory with its source";
}

TEST(Bitmap, CopyRectCopiesInPlaceClippedToBoth)
{
    TBitmap source(6, 3);  // black, and narrower than the target
    TBitmap target;
    resetWhite(target, 8, 4);
    // The rectangle applies to both bitmaps at the same coordinates. Clipping to the 6x3 source
    // and the 8x4 target leaves columns 0 to 5 of rows 1 and 2.
    copyRect(target, source, {-3, 1, 100, 100});
    EXPECT_EQ(pictureOf(target), (Picture{"........", "######..", "######..", "........"}));
    copyRect(target, source, {2, 2, 2, 9});  // empty rectangle
    // Not empty, but one column wide and wholly to the left; its height does not fit in 32 bits.
    copyRect(target, source, {INT32_MIN, INT32_MIN, INT32_MIN + 1, INT32_MAX});
    EXPECT_EQ(pictureOf(target), (Picture{"........", "######..", "######..", "........"}));
}
