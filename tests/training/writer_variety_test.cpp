// A real digit varied as other writers would write it: its proportions move
// inside the same box, strokes that nearly meet are sometimes joined, long
// strokes sometimes written as two, and stroke ends pulled out or cut back by
// no more than asked.
#include <gtest/gtest.h>

#include <cmath>

#include "WriterVariety.h"

namespace {

// A stroke of n points down the line x = at, from y = 0 to y = 1.
TStroke line(float at, int32_t n)
{
    TStroke stroke;
    // n must be at least 2, since n - 1 divides. The points are evenly spaced: line(0, 21) has a
    // point every 0.05, so its point 10 is at y = 0.5.
    for (int32_t i = 0; i < n; ++i) stroke.push_back({at, float(i) / float(n - 1)});
    return stroke;
}

// Adds up the distances between neighbouring points, so a stroke of fewer than two points has
// length 0.
float length(const TStroke& stroke)
{
    float sum = 0;
    for (std::size_t i = 1; i < stroke.size(); ++i)
        sum += std::hypot(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y);
    return sum;
}

TEST(WriterVarietyTest, ProportionsMoveTheMiddleInsideTheSameBox)
{
    const TStrokes digit{line(0, 21), {{0, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}}};
    // The four settings are, in order, proportions, stroke ends, the gap that may be joined and
    // the chance of a split. Zero switches one off, so each test sees a single kind of change.
    const TWriterVariety proportionsOnly{0.3f, 0, 0, 0};
    float lowest = 1, highest = 0;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        TRandom r(seed);
        const TStrokes varied = withWriterVariety(digit, r, proportionsOnly);
        ASSERT_EQ(varied.size(), 2u);
        ASSERT_EQ(varied[0].size(), 21u);
        EXPECT_FLOAT_EQ(varied[0].front().y, 0);
        EXPECT_FLOAT_EQ(varied[0].back().y, 1);
        EXPECT_FLOAT_EQ(varied[1].back().x, 0.5f) << "the right edge stays";
        for (std::size_t i = 1; i < varied[0].size(); ++i) EXPECT_GT(varied[0][i].y, varied[0][i - 1].y) << "in order";
        const float middle = varied[0][10].y;  // 0.5 before
        // The middle may move by a quarter of the setting: 0.3 / 4 = 0.075, so it stays between
        // 0.425 and 0.575, give or take rounding.
        EXPECT_LE(std::abs(middle - 0.5f), 0.3f / 4 + 1e-5f);
        lowest = std::min(lowest, middle), highest = std::max(highest, middle);
    }
    EXPECT_LT(lowest, 0.45f) << "the waist goes up";
    EXPECT_GT(highest, 0.55f) << "and down";
}

TEST(WriterVarietyTest, StrokesThatNearlyMeetAreSometimesJoinedOthersNever)
{
    const TWriterVariety joinOnly{0, 0, 0.1f, 0};
    // The first stroke ends at (0, 1) and the next starts 0.05 away, within the 0.1 allowed; in
    // `far` the gap is 0.5.
    const TStrokes close{{{0, 0}, {0, 1}}, {{0.05f, 1}, {0.5f, 1}}};
    const TStrokes far{{{0, 0}, {0, 1}}, {{0.5f, 1}, {1, 1}}};
    int32_t joined = 0;
    for (uint64_t seed = 0; seed < 100; ++seed) {
        // Two generators from one seed, so what the first call draws cannot shift what the second
        // one gets.
        TRandom r(seed), again(seed);
        const TStrokes varied = withWriterVariety(close, r, joinOnly);
        if (varied.size() == 1) {
            ++joined;
            EXPECT_EQ(varied[0].size(), 4u) << "both strokes' points, in order";
            EXPECT_FLOAT_EQ(varied[0][2].x, 0.05f);
        }
        EXPECT_EQ(withWriterVariety(far, again, joinOnly).size(), 2u) << "an end far from the next start";
    }
    // An even chance over 100 seeds gives about 50 with a standard deviation of 5, so these bounds
    // lie four deviations out.
    EXPECT_GT(joined, 30);
    EXPECT_LT(joined, 70);
}

TEST(WriterVarietyTest, LongStrokesAreSometimesWrittenAsTwoThatMeet)
{
    // The short stroke comes last, so back() finds it whether or not the long one was split.
    const TStrokes digit{line(0, 30), line(1, 8)};
    const TWriterVariety splitOnly{0, 0, 0, 0.5f};
    int32_t split = 0;
    for (uint64_t seed = 0; seed < 100; ++seed) {
        TRandom r(seed);
        const TStrokes varied = withWriterVariety(digit, r, splitOnly);
        ASSERT_GE(varied.size(), 2u);
        EXPECT_EQ(varied.back().size(), 8u) << "a short stroke stays whole";
        if (varied.size() == 3) {
            ++split;
            EXPECT_EQ(varied[0].back().y, varied[1].front().y) << "put down where it was lifted";
            // The point where the pen was lifted is in both halves, so 30 points become 31.
            EXPECT_EQ(varied[0].size() + varied[1].size(), 31u);
            EXPECT_GE(varied[0].size(), 3u);
            EXPECT_GE(varied[1].size(), 3u);
        }
    }
    EXPECT_GT(split, 30);
    EXPECT_LT(split, 70);
}

TEST(WriterVarietyTest, StrokeEndsChangeByNoMoreThanAsked)
{
    const TStrokes digit{line(0, 41)};
    const TWriterVariety closureOnly{0, 0.05f, 0, 0};
    float shortest = 2, longest = 0;
    for (uint64_t seed = 0; seed < 200; ++seed) {
        TRandom r(seed);
        // The stroke is 1 long and each of its two ends may change by 0.05, hence 0.9 to 1.1 in
        // all.
        const float varied = length(withWriterVariety(digit, r, closureOnly)[0]);
        shortest = std::min(shortest, varied), longest = std::max(longest, varied);
    }
    EXPECT_GE(shortest, 0.9f - 1e-4f);
    EXPECT_LE(longest, 1.1f + 1e-4f);
    // One end alone gives at most 0.05, so passing 0.95 or 1.05 takes both ends changing the same
    // way.
    EXPECT_LT(shortest, 0.95f) << "cut back";
    EXPECT_GT(longest, 1.05f) << "pulled out";
}

TEST(WriterVarietyTest, TheSameGeneratorGivesTheSameStrokes)
{
    const TStrokes digit{line(0, 30), {{0.05f, 1}, {0.5f, 1}}};
    TRandom first(9), second(9), other(10);
    const TStrokes a = withWriterVariety(digit, first), b = withWriterVariety(digit, second);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        ASSERT_EQ(a[k].size(), b[k].size());
        // Compared exactly, with no tolerance: the same draws go through the same arithmetic.
        for (std::size_t i = 0; i < a[k].size(); ++i) EXPECT_TRUE(a[k][i].x == b[k][i].x && a[k][i].y == b[k][i].y);
    }
    const TStrokes c = withWriterVariety(digit, other);
    EXPECT_TRUE(c.size() != a.size() || c[0][1].y != a[0][1].y) << "another seed, another variety";
}

}  // namespace
