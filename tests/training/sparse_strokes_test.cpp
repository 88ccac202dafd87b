// Strokes of far-apart tablet points: the curve drawn through them passes
// every point in order, follows a round shape far closer than the straight
// steps do, does not swing out where the points lie unevenly apart, and the
// pendigits table comes out with closely spaced points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>

#include "SparseStrokes.h"

namespace {

float distance(TPointF a, TPointF b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Points on a circle of radius 1 round the origin, `n` to the full turn, of
// which the first `count`.
TStroke onCircle(int n, int count)
{
    TStroke points;
    for (int i = 0; i < count; ++i) {
        const float a = 2 * std::numbers::pi_v<float> * float(i) / float(n);
        points.push_back({std::cos(a), std::sin(a)});
    }
    return points;
}

TEST(SparseStrokesTest, TheCurvePassesEveryPointInOrder)
{
    const TStroke cases[] = {
        onCircle(12, 10),
        {{0, 0}, {1, 0}, {1.1f, 0.1f}, {1.1f, 3}, {0, 3.2f}},
        {{0, 0}, {0, 1}, {0, 1}, {0.5f, 2}},  // a repeated point
    };
    for (const TStroke& points : cases) {
        const TStroke curve = smoothCurveThrough(points);
        auto at = curve.begin();
        for (const TPointF p : points) {
            at = std::find_if(at, curve.end(), [&](TPointF q) { return distance(p, q) < 1e-4f; });
            ASSERT_NE(at, curve.end()) << "every point, in order: " << p.x << "," << p.y;
        }
        EXPECT_GT(curve.size(), 4 * points.size()) << "points in between";
    }
}

TEST(SparseStrokesTest, ARoundShapeIsFollowedCloserThanByStraightSteps)
{
    // Twelve points to the turn: a straight step's middle lies 3.4 % inside
    // the circle. The end steps, bent by a point guessed beyond each end, are
    // left out.
    const TStroke curve = smoothCurveThrough(onCircle(12, 13));
    float worst = 0;
    for (const TPointF p : curve) {
        const float degrees = std::atan2(-p.y, -p.x) * 180 / std::numbers::pi_v<float> + 180;
        if (degrees > 30.01f && degrees < 329.99f) worst = std::max(worst, std::abs(std::hypot(p.x, p.y) - 1));
    }
    EXPECT_GT(worst, 0.0f);
    EXPECT_LT(worst, 0.01f);
}

TEST(SparseStrokesTest, UnevenlySpacedPointsDoNotSwingTheCurveOut)
{
    // A long straight run, then two points close together where it turns:
    // a curve with even knots loops past the corner.
    const TStroke points{{0, 0}, {0, 10}, {0.05f, 10.05f}, {10, 10.1f}};
    for (const TPointF p : smoothCurveThrough(points)) {
        EXPECT_GT(p.x, -0.2f);
        EXPECT_LT(p.y, 10.3f);
    }
}

TEST(SparseStrokesTest, ShortStrokesStayAsTheyAre)
{
    const TStroke cases[] = {{{1, 2}}, {{1, 2}, {1, 2}}, {{0, 0}, {3, 4}}};
    const std::size_t kept[] = {1, 1, 2};
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(smoothCurveThrough(cases[i]).size(), kept[i]) << i;
}

// On the real table, when it is there: no step longer than a sixteenth of the
// digit's size, where the tablet's steps reach a third of it.
TEST(SparseStrokesTest, ThePendigitsTableComesOutCloselySpaced)
{
    const std::filesystem::path file = std::filesystem::path(std::getenv("ZORVIK_SOURCE_DIR")) / kPenDigitsTable;
    if (!std::filesystem::exists(file)) GTEST_SKIP() << file << " is not here";
    const std::vector<TRealDigit> digits = readSparseDigits(file);
    ASSERT_EQ(digits.size(), 7494u);
    for (const TRealDigit& d : digits) {
        TPointF low = d.strokes[0][0], high = low;
        float longest = 0;
        for (const TStroke& stroke : d.strokes)
            for (std::size_t i = 0; i < stroke.size(); ++i) {
                low = {std::min(low.x, stroke[i].x), std::min(low.y, stroke[i].y)};
                high = {std::max(high.x, stroke[i].x), std::max(high.y, stroke[i].y)};
                if (i > 0) longest = std::max(longest, distance(stroke[i - 1], stroke[i]));
            }
        ASSERT_LT(longest, std::max(high.x - low.x, high.y - low.y) / 16) << d.writer << " " << int(d.digit);
    }
}

}  // namespace
