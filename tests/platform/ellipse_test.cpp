/*
 * Compares drawn ellipses with a mathematical model evaluated pixel by pixel. drawEllipse renders
 * onto a fresh white square, and insideEllipse decides in integers which pixels the outline and
 * the filling should cover. Where coordinates are too large for the model's products, the expected
 * pictures are written out instead.
 */
#include <gtest/gtest.h>

#include "Bitmap.h"
#include "Picture.h"

namespace {

// Whether the centre of (px, py) lies inside the ellipse with the doubled
// centre (cx2, cy2) and doubled semi-axes (a2, b2); small sizes only.
bool insideEllipse(int64_t px, int64_t py, int64_t cx2, int64_t cy2, int64_t a2, int64_t b2)
{
    // An inner ellipse shrinks to nothing when the pen is as thick as the box; without this test,
    // squaring would turn a negative axis into a positive one.
    if (a2 <= 0 || b2 <= 0) return false;
    // Doubling keeps half-pixel centres whole: pixel px has its centre at px + 0.5, hence 2 * px +
    // 1.
    const int64_t x = 2 * px + 1 - cx2, y = 2 * py + 1 - cy2;
    // This is (x / a2)^2 + (y / b2)^2 <= 1 multiplied out, so there is no division and no
    // rounding.
    return x * x * b2 * b2 + y * y * a2 * a2 <= a2 * a2 * b2 * b2;
}

TBitmap& drawEllipse(TBitmap& bitmap, int32_t size, const TRect& box, TPen pen, TBrush brush)
{
    // Must come first, since it sets a pen and a brush of its own that the next lines replace.
    resetWhite(bitmap, size, size);
    bitmap.Canvas().Pen = pen;
    bitmap.Canvas().Brush = brush;
    bitmap.Canvas().Ellipse(box.Left, box.Top, box.Right, box.Bottom);
    return bitmap;
}

}  // namespace

TEST(Ellipse, OnePixelDiscSpansTheBoxOnItsMiddleRowAndColumn)
{
    TBitmap bitmap;
    drawEllipse(bitmap, 100, {38, 38, 62, 62}, {1, TPenStyle::psSolid, clBlack}, {TBrushStyle::bsSolid, clBlack});
    const Picture disc = pictureOf(bitmap);
    // The box spans 38 to 62, so its centre line, 50, runs between pixels 49 and 50 and both count
    // as the middle. On row 49, column 38 gives 23^2 + 1^2 = 530, within 24^2 = 576, whereas
    // column 37 gives 626 and stays white.
    for (const int32_t middle : {49, 50}) {
        EXPECT_EQ(disc[std::size_t(middle)], std::string(38, '.') + std::string(24, '#') + std::string(38, '.'));
        for (int32_t y = 0; y < 100; ++y) EXPECT_EQ(disc[std::size_t(y)][std::size_t(middle)], y >= 38 && y < 62 ? '#' : '.') << y;
    }
}

TEST(Ellipse, FillsInsideAndRingsWithThePen)
{
    const struct {
        TRect box;
        int32_t penWidth;
    } cases[] = {
        {{2, 2, 12, 9}, 1}, {{1, 3, 14, 8}, 2}, {{-5, -2, 9, 13}, 3}, {{3, 3, 4, 12}, 1},
        {{0, 0, 15, 15}, 4}, {{12, 11, 2, 1}, 1}, {{4, 4, 11, 11}, 0}, {{-20, 5, 30, 9}, 5},
    };
    for (const auto& c : cases) {
        TBitmap bitmap;
        drawEllipse(bitmap, 15, c.box, {c.penWidth, TPenStyle::psSolid, clBlack}, {TBrushStyle::bsSolid, clRed});
        // A pen of width 0 is expected to draw like one of width 1.
        const int64_t w = std::max(c.penWidth, 1);
        const int64_t cx2 = c.box.Left + c.box.Right, cy2 = c.box.Top + c.box.Bottom;
        // One case has its corners swapped; absolute sizes make the model treat it like the
        // ordered box.
        const int64_t a2 = std::abs(c.box.Right - c.box.Left), b2 = std::abs(c.box.Bottom - c.box.Top);
        // The ring lies between two ellipses whose doubled semi-axes are the box size + w - 1 and
        // the box size - w - 1. For a box 14 wide and a pen of 3 these are 16 and 10, a difference
        // of 6, which is 3 pixels on each side.
        EXPECT_EQ(maskOf(bitmap, clBlack), pictureWhere(15, 15, [&](int64_t x, int64_t y) {
                      return insideEllipse(x, y, cx2, cy2, a2 + w - 1, b2 + w - 1) &&
                             !insideEllipse(x, y, cx2, cy2, a2 - w - 1, b2 - w - 1);
                  })) << "pen " << c.penWidth << " box " << c.box.Left << "," << c.box.Top;
        EXPECT_EQ(maskOf(bitmap, clRed), pictureWhere(15, 15, [&](int64_t x, int64_t y) {
                      return insideEllipse(x, y, cx2, cy2, a2 - w - 1, b2 - w - 1);
                  })) << "pen " << c.penWidth << " box " << c.box.Left << "," << c.box.Top;
    }
}

TEST(Ellipse, ClearPenOrBrushLeavesItsPartOut)
{
    TBitmap bitmap;
    drawEllipse(bitmap, 6, {0, 0, 6, 6}, {1, TPenStyle::psClear, clBlack}, {TBrushStyle::bsSolid, clBlack});
    const Picture disc = pictureOf(bitmap);
    // Without a pen the brush fills the full box size of 6, not the 4 that a one-pixel outline
    // would leave inside it.
    EXPECT_EQ(disc, pictureWhere(6, 6, [](int64_t x, int64_t y) { return insideEllipse(x, y, 6, 6, 6, 6); }));
    drawEllipse(bitmap, 6, {0, 0, 6, 6}, {1, TPenStyle::psSolid, clBlack}, {TBrushStyle::bsClear, clRed});
    EXPECT_EQ(pictureOf(bitmap), pictureWhere(6, 6, [](int64_t x, int64_t y) {
                  return insideEllipse(x, y, 6, 6, 6, 6) && !insideEllipse(x, y, 6, 6, 4, 4);
              }));
    // Makes sure the ring really has a hole, so that the two comparisons above cannot be met by
    // one and the same picture.
    EXPECT_NE(pictureOf(bitmap), disc);
}

TEST(Ellipse, HugePensAndBoxesStayExactInsideTheBitmap)
{
    const std::string none(8, '.'), all(8, '#');
    TBitmap bitmap;
    // The pen is far thicker than the box, so the inner ellipse vanishes: no red remains and black
    // covers the whole bitmap.
    drawEllipse(bitmap, 8, {2, 2, 6, 6}, {2000000, TPenStyle::psSolid, clBlack}, {TBrushStyle::bsSolid, clRed});
    EXPECT_EQ(pictureOf(bitmap), Picture(8, all));
    // The width of this box, 2^32 - 1, does not fit in an int32_t.
    drawEllipse(bitmap, 8, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {1, TPenStyle::psSolid, clBlack}, {TBrushStyle::bsSolid, clBlack});
    EXPECT_EQ(pictureOf(bitmap), Picture(8, all));
    // A box reaching 2^31 to the left and right, its top edge on row 3: the
    // outline there is as flat as a ruler.
    drawEllipse(bitmap, 8, {INT32_MIN, 3, INT32_MAX, INT32_MAX}, {1, TPenStyle::psSolid, clBlack}, {TBrushStyle::bsClear, clRed});
    EXPECT_EQ(pictureOf(bitmap), (Picture{none, none, none, all, none, none, none, none}));
}
