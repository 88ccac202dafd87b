/*
 * Checks filling rectangles and drawing one bitmap onto another, mostly by clipping at the edges.
 * Each case starts from a white target and compares the result as text, so a shift by one pixel
 * shows in the picture.
 */
#include <gtest/gtest.h>

#include "Bitmap.h"
#include "Picture.h"

TEST(FillRect, CoversLeftTopUpToRightBottomExcludedAndClipped)
{
    const struct {
        TRect rect;
        Picture expected;
    } cases[] = {
        {{1, 1, 3, 2}, {".....", ".##..", "....."}},
        {{-5, -5, 2, 1}, {"##...", ".....", "....."}},
        {{INT32_MIN, 2, INT32_MAX, INT32_MAX}, {".....", ".....", "#####"}},
        {{3, 0, 3, 3}, {".....", ".....", "....."}},
        {{4, 2, 1, 0}, {".....", ".....", "....."}},
    };
    // The right and bottom edges are excluded: {1, 1, 3, 2} paints columns 1 and 2 of row 1 only.
    // A rectangle with swapped corners paints nothing, unlike an ellipse's box.
    for (const auto& c : cases) {
        TBitmap bitmap;
        resetWhite(bitmap, 5, 3);
        bitmap.Canvas().Brush.Color = clBlack;
        bitmap.Canvas().FillRect(c.rect);
        EXPECT_EQ(pictureOf(bitmap), c.expected) << c.rect.Left << "," << c.rect.Top << "," << c.rect.Right << "," << c.rect.Bottom;
    }
}

TEST(FillRect, ClearBrushPaintsNothing)
{
    TBitmap bitmap;
    resetWhite(bitmap, 3, 3);
    // The colour is black so that paint applied despite the clear style would show on white.
    bitmap.Canvas().Brush = {TBrushStyle::bsClear, clBlack};
    bitmap.Canvas().FillRect(bitmap.Bounds());
    EXPECT_EQ(pictureOf(bitmap), (Picture{"...", "...", "..."}));
}

TEST(Draw, CopiesAtNaturalSizeClipped)
{
    const struct {
        int32_t x, y;
        Picture expected;
    } cases[] = {
        {1, 1, {"....", ".#?.", ".##.", "...."}},
        {-1, 2, {"....", "....", "?...", "#..."}},
        {3, 3, {"....", "....", "....", "...#"}},
        {INT32_MAX, INT32_MIN, {"....", "....", "....", "...."}},
        {INT32_MIN, 0, {"....", "....", "....", "...."}},
    };
    TBitmap source;
    resetWhite(source, 2, 2);
    source.Canvas().Brush.Color = clBlack;
    source.Canvas().FillRect(source.Bounds());
    // One red corner tells the source's pixels apart. Drawn at x = -1, only its right column lands
    // in the target, giving '?' above '#'.
    source.SetPixel(1, 0, clRed);
    for (const auto& c : cases) {
        TBitmap target;
        resetWhite(target, 4, 4);
        target.Canvas().Draw(c.x, c.y, source);
        EXPECT_EQ(pictureOf(target), c.expected) << c.x << "," << c.y;
    }
}

TEST(Draw, OntoItselfReadsTheOriginalPixels)
{
    TBitmap bitmap;
    resetWhite(bitmap, 4, 1);
    bitmap.SetPixel(0, 0, clBlack);
    // Source and destination overlap. Copying left to right in place would read pixels just
    // written and smear the black one along the row to "####".
    bitmap.Canvas().Draw(1, 0, bitmap);
    EXPECT_EQ(pictureOf(bitmap), (Picture{"##.."}));
}
