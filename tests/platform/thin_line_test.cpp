/*
 * Checks the pixels that MoveTo and LineTo leave on a white bitmap and the rectangle LineTo
 * returns. Short lines are compared with pictures written out in full, clipped ones with walked(),
 * a slow reference that also steps through pixels outside the bitmap. End points near the int32
 * limits are too far for that reference, so such a line is compared with a nearer one on the same
 * course.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Bitmap.h"
#include "Picture.h"

namespace {

constexpr int32_t kFar = 1 << 29;

Picture drawn(int32_t width, int32_t height, TPoint from, TPoint to, TRect* changed = nullptr)
{
    TBitmap bitmap;
    resetWhite(bitmap, width, height);
    bitmap.Canvas().MoveTo(from.X, from.Y);
    // LineTo starts at the pen position, so MoveTo has to come first.
    const TRect rect = bitmap.Canvas().LineTo(to.X, to.Y);
    if (changed) *changed = rect;
    return pictureOf(bitmap);
}

// The textbook error-term loop, stepping through every pixel of the line.
Picture walked(int32_t width, int32_t height, TPoint from, TPoint to)
{
    Picture rows(std::size_t(height), std::string(std::size_t(width), '.'));
    // The differences are plain ints and the loop takes a step per pixel, so this suits small
    // coordinates only.
    const int dx = std::abs(to.X - from.X), dy = std::abs(to.Y - from.Y);
    const int sx = to.X < from.X ? -1 : 1, sy = to.Y < from.Y ? -1 : 1;
    const bool steep = dy > dx;
    const int n = steep ? dy : dx, m = steep ? dx : dy;
    // From (0,0) to (2,5), n is 5 and m is 2: d runs -1, 3, -3, 1, -5, and the pixels fall in
    // columns 0, 0, 1, 1, 2.
    int x = from.X, y = from.Y, d = 2 * m - n;
    for (int i = 0; i < n; ++i) {
        // Pixels outside are skipped but still stepped through, so d is right where the line
        // enters the bitmap.
        if (x >= 0 && x < width && y >= 0 && y < height) rows[std::size_t(y)][std::size_t(x)] = '#';
        // A tie, d == 0, does not step sideways: (0,0) to (2,1) gives (0,0) and (1,0).
        if (d > 0) {
            (steep ? x : y) += steep ? sx : sy;
            d -= 2 * n;
        }
        d += 2 * m;
        (steep ? y : x) += steep ? sy : sx;
    }
    return rows;
}

}  // namespace

TEST(ThinLine, LeavesOutTheEndPoint)
{
    const struct {
        TPoint from, to;
        Picture expected;
        // Right and Bottom are one past the last pixel: (2,4) to (2,0) inks rows 1 to 4, hence {2,
        // 1, 3, 5}.
        TRect changed;
    } cases[] = {
        {{1, 1}, {4, 1}, {"......", ".###..", "......", "......", "......", "......"}, {1, 1, 4, 2}},
        {{2, 4}, {2, 0}, {"......", "..#...", "..#...", "..#...", "..#...", "......"}, {2, 1, 3, 5}},
        {{0, 0}, {4, 4}, {"#.....", ".#....", "..#...", "...#..", "......", "......"}, {0, 0, 4, 4}},
        {{0, 0}, {2, 5}, {"#.....", "#.....", ".#....", ".#....", "..#...", "......"}, {0, 0, 3, 5}},
        {{5, 1}, {0, 3}, {"......", "....##", "..##..", ".#....", "......", "......"}, {1, 1, 6, 4}},
        {{3, 3}, {3, 3}, {"......", "......", "......", "......", "......", "......"}, {}},
    };
    for (const auto& c : cases) {
        TRect changed;
        EXPECT_EQ(drawn(6, 6, c.from, c.to, &changed), c.expected) << c.from.X << "," << c.from.Y << " to " << c.to.X << "," << c.to.Y;
        EXPECT_EQ(changed, c.changed) << c.from.X << "," << c.from.Y << " to " << c.to.X << "," << c.to.Y;
    }
}

TEST(ThinLine, GuideLineAcrossTheDrawingAreaCoversOneWholeRow)
{
    TBitmap bitmap;
    resetWhite(bitmap, 420, 420);
    bitmap.Canvas().MoveTo(0, 210);
    // The end point x = 420 is left out, so the last pixel is column 419 and the row is full.
    EXPECT_EQ(bitmap.Canvas().LineTo(420, 210), (TRect{0, 210, 420, 211}));
    for (int32_t y = 0; y < 420; ++y)
        for (int32_t x = 0; x < 420; ++x)
            ASSERT_EQ(bitmap.Pixel(x, y), y == 210 ? clBlack : clWhite) << x << "," << y;
}

TEST(ThinLine, ClippedLineHasTheUnclippedLinesPixels)
{
    const std::pair<TPoint, TPoint> lines[] = {
        {{-40, -3}, {50, 9}},  {{50, 9}, {-40, -3}},   {{-7, 45}, {12, -38}}, {{3, -30}, {5, 40}},
        {{-33, 2}, {47, 2}},   {{4, 77}, {4, -1}},     {{-25, 30}, {30, -25}}, {{-11, -29}, {17, 40}},
        {{9, 3}, {-60, 7}},    {{-2, -1}, {60, 30}},   {{1, 1}, {8, 6}},      {{-5, 12}, {14, -6}},
        // Long and flat, as a network diagram's lines: dozens of pixels a row, cut at both sides.
        {{-90, 1}, {95, 6}},   {{97, 7}, {-88, 0}},    {{-3, 2}, {300, 4}},   {{-250, 6}, {8, 5}},
    };
    for (const auto& [from, to] : lines)
        EXPECT_EQ(drawn(10, 8, from, to), walked(10, 8, from, to)) << from.X << "," << from.Y << " to " << to.X << "," << to.Y;
}

TEST(ThinLine, FarEndPointsDrawWhatANearbyLineOfTheSameCourseDraws)
{
    const struct {
        TPoint farFrom, farTo, nearFrom, nearTo;
    } cases[] = {
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {-20, -20}, {20, 20}},
        {{INT32_MAX, INT32_MIN + 7}, {INT32_MIN + 7, INT32_MAX}, {26, -20}, {-20, 26}},
        {{-3 * kFar, -kFar}, {3 * kFar, kFar}, {-30, -10}, {30, 10}},
        {{-kFar, -3 * kFar}, {kFar, 3 * kFar}, {-10, -30}, {10, 30}},
        {{2, 3}, {INT32_MAX, 3}, {2, 3}, {40, 3}},
        {{INT32_MIN, 5}, {INT32_MAX, 5}, {-1, 5}, {40, 5}},
    };
    for (const auto& c : cases) {
        TRect farRect, nearRect;
        EXPECT_EQ(drawn(12, 8, c.farFrom, c.farTo, &farRect), drawn(12, 8, c.nearFrom, c.nearTo, &nearRect))
            << c.farFrom.X << "," << c.farFrom.Y << " to " << c.farTo.X << "," << c.farTo.Y;
        EXPECT_EQ(farRect, nearRect);
        // Two blank pictures would also compare equal, so the line must be seen to cross the
        // bitmap.
        EXPECT_FALSE(farRect.isEmpty());
    }
}

TEST(ThinLine, ClearPenMovesWithoutDrawing)
{
    TBitmap bitmap;
    resetWhite(bitmap, 4, 4);
    bitmap.Canvas().Pen.Style = TPenStyle::psClear;
    bitmap.Canvas().MoveTo(0, 0);
    EXPECT_TRUE(bitmap.Canvas().LineTo(3, 3).isEmpty());
    // The position moves although nothing is drawn, so a following line would start at (3,3).
    EXPECT_EQ(bitmap.Canvas().PenPos(), (TPoint{3, 3}));
    EXPECT_EQ(pictureOf(bitmap), (Picture{"....", "....", "....", "...."}));
}
