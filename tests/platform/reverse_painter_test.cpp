// Lines painted last first end as the canvas draws them in order.
#include <gtest/gtest.h>

#include <random>

#include "Bitmap.h"
#include "Picture.h"
#include "ReversePainter.h"

namespace {

struct Line {
    TPoint from, to;
    int32_t width;
    TColor color;
};

// Every pixel, compared; the first difference is named.
void expectSamePixels(const TBitmap& a, const TBitmap& b)
{
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x) ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
}

// Crossing lines of several widths and colours, some reaching far outside
// and some a single dot: the painter's picture is the canvas's, pixel for pixel.
TEST(ReversePainter, PaintsWhatDrawingInOrderPaints)
{
    std::mt19937 random(20);
    const TColor colours[] = {clBlack, clRed, clBlue, clOrange, 0x123456};
    for (const TPoint size : {TPoint{70, 45}, TPoint{130, 9}, TPoint{1, 1}}) {
        std::vector<Line> lines;
        const auto coordinate = [&](int32_t side) {
            return std::uniform_int_distribution<int32_t>(-side, 2 * side)(random) * (random() % 8 == 0 ? 40 : 1);
        };
        for (int i = 0; i < 300; ++i) {
            const TPoint from{coordinate(size.X), coordinate(size.Y)};
            const TPoint to = i % 25 == 0 ? from : TPoint{coordinate(size.X), coordinate(size.Y)};
            lines.push_back({from, to, std::uniform_int_distribution<int32_t>(0, 7)(random), colours[random() % 5]});
        }
        TBitmap inOrder;
        resetWhite(inOrder, size.X, size.Y);
        for (const Line& line : lines) {
            inOrder.Canvas().Pen = {line.width, TPenStyle::psSolid, line.color};
            inOrder.Canvas().MoveTo(line.from.X, line.from.Y);
            inOrder.Canvas().LineTo(line.to.X, line.to.Y);
        }
        TBitmap lastFirst;
        resetWhite(lastFirst, size.X, size.Y);
        TReversePainter painter(lastFirst);
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            painter.LineUnder(line->from, line->to, line->width, line->color);
        SCOPED_TRACE(std::to_string(size.X) + " x " + std::to_string(size.Y));
        expectSamePixels(lastFirst, inOrder);
    }
}

// A line under another shows only where the other does not cover it.
TEST(ReversePainter, ALineGivenLaterLiesUnder)
{
    TBitmap bitmap;
    resetWhite(bitmap, 8, 3);
    TReversePainter painter(bitmap);
    painter.LineUnder({2, 1}, {6, 1}, 1, clRed);
    painter.LineUnder({0, 1}, {8, 1}, 1, clBlue);
    EXPECT_EQ(maskOf(bitmap, clRed), (Picture{"........", "..####..", "........"}));
    EXPECT_EQ(maskOf(bitmap, clBlue), (Picture{"........", "##....##", "........"}));
}

}  // namespace
