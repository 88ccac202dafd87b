// The stroke models' pen: lines, arcs and curves kept as closely spaced
// points, strokes that overshoot or stop short, and the models drawn with it.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include "StrokeModels.h"
#include "StrokePen.h"

namespace {

float distance(TPointF a, TPointF b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Every step of every stroke is short, so the mouse can later be sampled along it.
void expectDense(const TStrokes& strokes)
{
    // Counting from 1 compares each point with the one before it in the same stroke, so the jump
    // made while the pen is lifted between strokes is never measured, and a stroke of one point
    // passes. The limit is a hair over the pen's step of 0.01 to leave room for float rounding.
    for (const TStroke& s : strokes)
        for (std::size_t i = 1; i < s.size(); ++i) ASSERT_LE(distance(s[i - 1], s[i]), 0.0101f) << "step " << i;
}

TEST(StrokePenTest, LinesAndLiftsMakeSeparateDenseStrokes)
{
    TStrokePen pen;
    // The corner at (0.5, 0) stays inside the first stroke because lineTo goes on from where the
    // pen stands; the second moveTo is what begins stroke two.
    pen.moveTo({0, 0}).lineTo({0.5f, 0}).lineTo({0.5f, 1}).moveTo({0, 0.5f}).lineTo({1, 0.5f});
    const TStrokes& s = pen.strokes();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].front().x, 0);
    EXPECT_EQ(s[0].back().x, 0.5f);
    EXPECT_EQ(s[0].back().y, 1);
    EXPECT_EQ(s[1].front().y, 0.5f);
    EXPECT_EQ(s[1].back().x, 1);
    expectDense(s);
    // 0.5 across and 1 down make 1.5, which is 150 steps of 0.01, and 150 steps have 151 points.
    EXPECT_GE(s[0].size(), 151u);  // 1.5 long in steps of at most 0.01
}

TEST(StrokePenTest, ArcsRunClockwiseFromAngleToAngleOnTheEllipse)
{
    TStrokePen pen;
    // Angles are in degrees and y grows downwards, so -90 is the top at (1, 0.75), 0 the right at
    // (1.5, 1) and 90 the bottom at (1, 1.25).
    pen.arc({1, 1}, 0.5f, 0.25f, -90, 90);  // from the top, round the right side, to the bottom
    const TStroke& s = pen.strokes().front();
    EXPECT_NEAR(s.front().x, 1, 1e-5);
    EXPECT_NEAR(s.front().y, 0.75f, 1e-5);
    EXPECT_NEAR(s.back().y, 1.25f, 1e-5);
    float rightmost = 0;
    for (const TPointF p : s) {
        // Each point must satisfy the ellipse's equation about the centre (1, 1), which also
        // catches a chord cut between correct ends.
        EXPECT_NEAR(std::pow((p.x - 1) / 0.5f, 2) + std::pow((p.y - 1) / 0.25f, 2), 1, 1e-3);
        rightmost = std::max(rightmost, p.x);
    }
    // The two ends alone can't tell which way round the arc went: by the left side x would never
    // pass 1.
    EXPECT_NEAR(rightmost, 1.5f, 1e-4);
    expectDense(pen.strokes());

    // Without the lift the pen would still be down at the end of the first arc. Going from 0 to
    // the smaller angle -90 ends at the top of the unit circle, (0, -1).
    pen.lift().arc({0, 0}, 1, 1, 0, -90);  // anticlockwise, in a stroke of its own
    ASSERT_EQ(pen.strokes().size(), 2u);
    EXPECT_NEAR(pen.strokes()[1].back().y, -1, 1e-5);
}

TEST(StrokePenTest, CurvesPassThroughTheirPoints)
{
    TStrokePen pen;
    // The pen's place, (0, 0), is where the curve begins; the listed points are those still to be
    // passed.
    pen.moveTo({0, 0}).curveThrough({{0.5f, 0.3f}, {0.2f, 1}});
    const TStroke& s = pen.strokes().front();
    EXPECT_NEAR(s.back().x, 0.2f, 1e-5);
    EXPECT_NEAR(s.back().y, 1, 1e-5);
    float nearest = 1;
    // Points up to 0.01 apart could straddle (0.5, 0.3) and miss it by several thousandths, so a
    // nearest distance under 0.0001 shows that the curve really goes through it.
    for (const TPointF p : s) nearest = std::min(nearest, distance(p, {0.5f, 0.3f}));
    EXPECT_LT(nearest, 1e-4);
    expectDense(pen.strokes());
}

TEST(StrokePenTest, EndsOvershootAlongTheStrokeOrStopShort)
{
    TStrokePen pen;
    pen.moveTo({0, 0}).lineTo({0, 1});
    // The first amount is for the start and the second for the end, and positive ones lengthen: 0
    // - 0.1 = -0.1 and 1 + 0.05 = 1.05. x staying 0 shows that the added ends follow the stroke's
    // direction.
    const TStroke longer = extended(pen.strokes().front(), 0.1f, 0.05f);
    EXPECT_NEAR(longer.front().y, -0.1f, 1e-5);
    EXPECT_NEAR(longer.back().y, 1.05f, 1e-5);
    EXPECT_NEAR(longer.front().x, 0, 1e-5);
    // Negative amounts cut: the start moves to 0.2 and the end to 1 - 0.035 = 0.965, to the exact
    // length and not to a whole step.
    const TStroke shorter = extended(pen.strokes().front(), -0.2f, -0.035f);
    EXPECT_NEAR(shorter.front().y, 0.2f, 1e-5);
    EXPECT_NEAR(shorter.back().y, 0.965f, 1e-5);
    // Cut by more than its length a stroke keeps one point.
    EXPECT_EQ(extended(pen.strokes().front(), -2, 0).size(), 1u);
}

// The styles people are taught and the window must read.
TEST(StrokeModelsTest, EveryDigitHasItsCommonStyles)
{
    // The set merges equal names, so its size can match the number of models at the end only if no
    // two share a name. Models beyond the wanted list are allowed.
    std::set<std::string> names;
    for (const TStrokeModel& m : strokeModels()) names.insert(m.name);
    for (const char* wanted :
         {"0 oval", "0 round", "0 narrow", "0 slashed", "0 overlapping ends", "1 bare stem", "1 short flag",
          "1 long steep flag", "1 flag and base", "2 plain", "2 loop at the bottom", "2 curl at the start", "3 round",
          "3 flat top", "4 open top", "4 closed top", "4 short first stroke", "5 separate flag", "5 one stroke",
          "6 straight", "6 round", "6 hooked", "7 plain", "7 crossed", "7 curved stem", "7 tick at the start",
          "8 two loops", "8 one stroke", "9 straight stem", "9 curved tail", "9 two strokes"})
        EXPECT_TRUE(names.count(wanted)) << wanted;
    EXPECT_EQ(names.size(), strokeModels().size()) << "names are unique";
}

TEST(StrokeModelsTest, ModelsAreGroupedByDigitAndDrawAboutAUnitBox)
{
    // The groups' sizes are added up and compared with the whole list at the end, so a model that
    // no digit's group returns makes the totals differ.
    std::size_t seen = 0;
    for (int32_t digit = 0; digit < 10; ++digit) {
        const std::span<const TStrokeModel> models = strokeModels(digit);
        ASSERT_GE(models.size(), 2u) << digit;
        seen += models.size();
        for (const TStrokeModel& m : models) {
            EXPECT_EQ(m.digit, digit);
            EXPECT_EQ(m.name[0], char('0' + digit)) << m.name;
            // A model's drawing depends on the random numbers it is given, so the limits are tried
            // on twenty drawings of each, with fixed seeds so that a failure comes back on the
            // next run.
            for (uint64_t seed = 0; seed < 20; ++seed) {
                TRandom r(seed);
                const TStrokes strokes = m.draw(r);
                ASSERT_FALSE(strokes.empty()) << m.name;
                // The starting values lie far outside the box on the wrong side, so the first
                // point replaces all four. y grows downwards, which makes the top the smallest y.
                float top = 9, bottom = -9, left = 9, right = -9;
                for (const TStroke& s : strokes) {
                    ASSERT_GE(s.size(), 10u) << m.name << ": no stroke is a dot";
                    for (const TPointF p : s)
                        top = std::min(top, p.y), bottom = std::max(bottom, p.y), left = std::min(left, p.x),
                        right = std::max(right, p.x);
                }
                // The slashed 0's slash runs past its ring, up and down.
                const float past = std::string_view(m.name) == "0 slashed" ? 0.31f : 0.15f;
                EXPECT_NEAR(top, 0, past) << m.name;
                EXPECT_NEAR(bottom, 1, past) << m.name;
                // A 1 may be a bare stem, so it need only have some width at all; the other digits
                // must be wider than 0.2.
                EXPECT_GT(right - left, m.digit == 1 ? 0.0f : 0.2f) << m.name;
                EXPECT_LT(right - left, 1.3f) << m.name;
                expectDense(strokes);
            }
        }
    }
    EXPECT_EQ(seen, strokeModels().size());
}

}  // namespace
