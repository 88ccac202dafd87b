// Style drawings as the mouse makes them: at the size asked for, with the
// window's pen, the digits and styles in turn, the same from the same seed
// whatever the threads do.
#include <gtest/gtest.h>

#include <set>

#include "DrawStyles.h"
#include "InkBox.h"
#include "InkCanvas.h"
#include "StrokeModels.h"
#include "StyleDrawing.h"

namespace {

// An upright stroke drawn at several sizes and places: the ink is the pen's
// width wide and as tall as asked, wherever it is put.
TEST(DrawStrokesTest, InkHasTheAskedHeightAndThePensWidth)
{
    TStrokePen pen;
    pen.moveTo({0, 0}).lineTo({0, 1});
    TDrawingArea area;
    for (const float height : {60.0f, 200.0f, 420.0f})
        for (const float place : {0.0f, 0.5f, 1.0f}) {
            TDrawStyle style;
            style.height = height, style.left = place, style.top = 1 - place;
            const int32_t reported = drawStrokes(area, pen.strokes(), style, 5);
            const TInkBox box = inkBox(area.ink);
            EXPECT_EQ(box.grey, 0) << "the pen is solid black";
            EXPECT_NEAR(box.right - box.left + 1, kInkPenWidth, 1);
            // The ends may overshoot or stop short by a few hundredths of the height.
            EXPECT_NEAR(box.bottom - box.top + 1, reported, 2) << height;
            EXPECT_NEAR(reported, height, 0.09 * height) << height;
            EXPECT_TRUE(box.left >= 0 && box.right < kDrawingAreaSize && box.top >= 0 && box.bottom < kDrawingAreaSize);
        }
}

// As in the window after "画像ｸﾘｱ", a drawing never keeps the ink of the one before.
TEST(DrawStrokesTest, EachDrawingStartsOnAWipedArea)
{
    TStrokePen bar, stem;
    bar.moveTo({0, 0}).lineTo({1, 0});
    stem.moveTo({0, 0}).lineTo({0, 1});
    TDrawingArea area;
    TDrawStyle style;
    style.height = 300;
    drawStrokes(area, bar.strokes(), style, 1);
    drawStrokes(area, stem.strokes(), style, 1);
    const TInkBox box = inkBox(area.ink);
    EXPECT_LT(box.right - box.left, 2 * kInkPenWidth) << "only the stem is left";
}

TEST(StyleSamplesTest, DigitsAndStylesComeInTurnAndRepeatFromTheSeedOnAnyThreads)
{
    const std::size_t count = 310;
    const std::vector<TStyleSample> first = renderStyleSamples(count, 99, false, {.jobs = 1});
    ASSERT_EQ(first.size(), count);
    std::set<int32_t> models;
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(first[i].drawing.digit, int32_t(i % 10));
        EXPECT_EQ(strokeModels()[std::size_t(first[i].model)].digit, int32_t(i % 10));
        EXPECT_TRUE(first[i].height >= 60 - 16 && first[i].height <= 420) << first[i].height;
        models.insert(first[i].model);
    }
    EXPECT_EQ(models.size(), strokeModels().size()) << "every style is drawn";

    const std::vector<TStyleSample> again = renderStyleSamples(count, 99, false, {.jobs = 2});
    for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(again[i].drawing.inputs, first[i].drawing.inputs) << i;
        EXPECT_EQ(again[i].height, first[i].height) << i;
    }
    EXPECT_NE(renderStyleSamples(10, 100)[3].drawing.inputs, first[3].drawing.inputs) << "another seed, other drawings";
}

TEST(StyleSamplesTest, SmallAndLargeDrawingsAreBothCommonAndTrainingDrawsMoreSmallOnes)
{
    const std::vector<TStyleSample> samples = renderStyleSamples(400, 7);
    int32_t small = 0, large = 0;
    for (const TStyleSample& s : samples) small += s.height < 160, large += s.height >= 300;
    EXPECT_GT(small, 60);
    EXPECT_GT(large, 60);

    // In training, half are drawn 60 to 190 pixels tall besides.
    int32_t bold = 0;
    for (const TStyleSample& s : renderStyleSamples(400, 7, true)) bold += s.height >= 60 && s.height < 190 + 16;
    EXPECT_GT(bold, 200);
}

}  // namespace
