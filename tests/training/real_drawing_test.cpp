// Real pen strokes drawn as a mouse draws them in the window: at the sizes
// asked for, keeping their shape's proportions, with the window's pen, the
// same from the same seed whatever the threads do.
#include <gtest/gtest.h>

#include "InkBox.h"
#include "RealDrawing.h"

namespace {

// An L 10 mm wide and 20 mm tall, written as two strokes.
TRealDigit ell()
{
    TRealDigit d;
    d.digit = 4, d.source = "tst", d.writer = "tst/a";
    d.strokes = {{{0, 0}, {0, 20}}, {{0, 20}, {10, 20}}};
    return d;
}

TEST(RealDrawingTest, MeasuringDrawingsAreAsTallAsPeopleDrawAndKeepTheirShape)
{
    TDrawingArea area;
    const TRealDigit digit = ell();
    int32_t smallest = 9999, largest = 0;
    for (uint64_t seed = 0; seed < 60; ++seed) {
        const int32_t reported = drawRealDigit(area, digit, false, seed);
        const TInkBox box = inkBox(area.ink);
        EXPECT_EQ(box.grey, 0) << "the pen is solid black";
        EXPECT_NEAR(box.height(), reported, 2) << seed;
        EXPECT_TRUE(reported >= 100 - 2 && reported <= 420 + 2) << reported;
        // The pen's width on both; the strokes themselves keep 1 to 2.
        EXPECT_NEAR(double(box.width() - kInkPenWidth) / (box.height() - kInkPenWidth), 0.5, 0.03) << seed;
        EXPECT_TRUE(box.left >= 0 && box.right < kDrawingAreaSize && box.top >= 0 && box.bottom < kDrawingAreaSize);
        smallest = std::min(smallest, reported), largest = std::max(largest, reported);
    }
    EXPECT_LT(smallest, 160);
    EXPECT_GT(largest, 320);
}

TEST(RealDrawingTest, TrainingDrawingsVaryInSizeAndShape)
{
    const std::vector<TRealDigit> digits{ell()};
    const std::vector<TRealSample> drawn = renderRealSamples(digits, 200, true, 3);
    ASSERT_EQ(drawn.size(), 200u);
    int32_t small = 0, bold = 0, large = 0;
    for (const TRealSample& s : drawn) {
        EXPECT_EQ(s.drawing.digit, 4);
        EXPECT_EQ(s.digit, 0);
        small += s.height < 100, bold += s.height >= 60 && s.height < 190, large += s.height > 340;
    }
    EXPECT_GT(small, 10) << "down to 60 pixels";
    EXPECT_GT(bold, 100) << "most where the pen makes them bold";
    EXPECT_GT(large, 10) << "up to the whole area";
    EXPECT_NE(drawn[0].drawing.inputs, drawn[1].drawing.inputs);
}

TEST(RealDrawingTest, TheSameSeedDrawsTheSameWhateverTheThreads)
{
    std::vector<TRealDigit> digits;
    for (int32_t i = 0; i < 40; ++i) {
        TRealDigit d = ell();
        d.strokes[1][1].x = float(i);  // each its own width
        digits.push_back(d);
    }
    const std::vector<TRealSample> first = renderRealSamples(digits, 3, true, 11, {.jobs = 1});
    const std::vector<TRealSample> again = renderRealSamples(digits, 3, true, 11, {.jobs = 3});
    ASSERT_EQ(first.size(), 120u);
    ASSERT_EQ(again.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].digit, int32_t(i / 3));
        EXPECT_EQ(again[i].drawing.inputs, first[i].drawing.inputs) << i;
        EXPECT_EQ(again[i].height, first[i].height) << i;
    }
    EXPECT_NE(renderRealSamples(digits, 3, true, 12)[5].drawing.inputs, first[5].drawing.inputs) << "another seed, other drawings";
}

}  // namespace
