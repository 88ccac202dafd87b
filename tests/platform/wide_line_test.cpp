/*
 * Checks strokes of wider pens against a distance rule: a pixel is inked when its centre lies
 * within half the pen width of the path. nearPath() applies the rule to each pixel in exact
 * integers through nearSegment(), and drawn() supplies the canvas's result. Where coordinates or
 * pens are too large for that arithmetic, the expected picture comes from a nearer segment of the
 * same line or is written out.
 */
#include <gtest/gtest.h>

#include "Bitmap.h"
#include "Picture.h"

namespace {

Picture drawn(int32_t width, int32_t height, int32_t penWidth, const std::vector<TPoint>& path, TRect* changed = nullptr)
{
    TBitmap bitmap;
    resetWhite(bitmap, width, height, penWidth);
    bitmap.Canvas().MoveTo(path[0].X, path[0].Y);
    TRect all;
    // Joining the segments' rectangles makes changed cover the whole path. A path of one point
    // draws nothing; an empty one is not allowed, as path[0] is read.
    for (std::size_t i = 1; i < path.size(); ++i) all = unite(all, bitmap.Canvas().LineTo(path[i].X, path[i].Y));
    if (changed) *changed = all;
    return pictureOf(bitmap);
}

// Whether the centre of (px, py) lies within penWidth/2 of the segment from a
// to b, worked out in doubled coordinates (small coordinates only).
bool nearSegment(int64_t px, int64_t py, TPoint a, TPoint b, int64_t penWidth)
{
    // Doubling turns the centre px + 0.5 into the whole number 2 * px + 1 and the pen's radius
    // into penWidth, so nothing is rounded.
    const int64_t u = 2 * px + 1 - 2 * a.X, v = 2 * py + 1 - 2 * a.Y;
    const int64_t dx = b.X - a.X, dy = b.Y - a.Y;
    const int64_t along = u * dx + v * dy, length2 = dx * dx + dy * dy;
    const int64_t w2 = penWidth * penWidth;
    // On the edge, only centres right of it or straight below it count.
    const auto counted = [](int64_t ox, int64_t oy) { return ox > 0 || (ox == 0 && oy > 0); };
    const auto inDisc = [&](int64_t x, int64_t y) { return x * x + y * y < w2 || (x * x + y * y == w2 && counted(x, y)); };
    // A zero-length segment has along == 0 and ends here, as a plain disc.
    if (along <= 0) return inDisc(u, v);
    if (along >= 2 * length2) return inDisc(u - 2 * dx, v - 2 * dy);
    const int64_t across = u * dy - v * dx;
    // The doubled distance is |across| / sqrt(length2); comparing squares avoids the root. With a
    // 3-pixel pen from (1,2) to (5,2), pixel (1,3) has across = -12, and 144 == 9 * 16 is a tie.
    if (across * across != w2 * length2) return across * across < w2 * length2;
    // This vector points from the line towards the centre. In that example it is (0, 48), straight
    // below, so row 3 counts; row 0 ties with (0, -48) and does not, leaving three rows.
    return counted(across * dy, -across * dx);
}

Picture nearPath(int32_t width, int32_t height, int32_t penWidth, const std::vector<TPoint>& path)
{
    return pictureWhere(width, height, [&](int64_t x, int64_t y) {
        // Being near one segment is enough, which rounds the joins at corners.
        for (std::size_t i = 1; i < path.size(); ++i)
            if (nearSegment(x, y, path[i - 1], path[i], penWidth)) return true;
        return false;
    });
}

}  // namespace

TEST(WideLine, SmallPensDrawRoundEndsExactlyAsWideAsThePen)
{
    const struct {
        int32_t penWidth;
        std::vector<TPoint> path;
        Picture expected;
    } cases[] = {
        {4, {{3, 3}, {3, 3}}, {"......", "..##..", ".####.", ".####.", "..##..", "......"}},
        {3, {{1, 2}, {5, 2}}, {".......", "######.", "######.", ".####..", ".......", "......."}},
        {3, {{2, 1}, {2, 5}}, {".##....", ".###...", ".###...", ".###...", ".###...", ".##....", "......."}},
        {2, {{1, 1}, {1, 1}}, {"##.", "##.", "..."}},
    };
    for (const auto& c : cases) {
        const int32_t width = int32_t(c.expected[0].size()), height = int32_t(c.expected.size());
        EXPECT_EQ(drawn(width, height, c.penWidth, c.path), c.expected) << "pen " << c.penWidth;
    }
}

TEST(WideLine, ZeroLengthInkSegmentLeavesARoundDot)
{
    TRect changed;
    const Picture dot = drawn(40, 40, 16, {{20, 20}, {20, 20}}, &changed);
    EXPECT_EQ(dot, nearPath(40, 40, 16, {{20, 20}, {20, 20}}));
    // In row 20 v is 1, so u * u + 1 < 256 holds for odd u from -15 to 15: columns 12 to 27.
    EXPECT_EQ(dot[20], std::string(12, '.') + std::string(16, '#') + std::string(12, '.'));
    EXPECT_EQ(changed, (TRect{12, 12, 28, 28}));
}

TEST(WideLine, MatchesTheDistanceRuleWhereverTheSegmentLies)
{
    const struct {
        int32_t penWidth;
        std::vector<TPoint> path;
    } cases[] = {
        {2, {{1, 1}, {9, 6}}},
        {3, {{-4, 2}, {15, 7}}},
        {5, {{6, -3}, {2, 14}}},
        {8, {{11, 9}, {0, 0}}},
        {13, {{-6, -6}, {-1, -2}}},
        {6, {{3, 5}, {9, 5}, {9, 1}}},
        {7, {{2, 2}, {10, 2}, {10, 8}}},  // the corner is closed by the round join
        {4, {{-20, 4}, {40, 5}}},
        {9, {{5, 30}, {6, -30}}},
        {3, {{0, 0}, {3, 4}}},  // a 3-4-5 course, so distances can tie exactly
    };
    // In the 3-4-5 case pixel (1,4) ties with across = -15; it lies left of the line, so it stays
    // white.
    for (const auto& c : cases)
        EXPECT_EQ(drawn(12, 10, c.penWidth, c.path), nearPath(12, 10, c.penWidth, c.path)) << "pen " << c.penWidth;
}

// Long, nearly flat strokes, as a network diagram draws them: each row's
// covered run is far narrower than the rows the stroke's slope spreads it over.
TEST(WideLine, LongFlatStrokesMatchTheDistanceRule)
{
    const struct {
        int32_t penWidth;
        std::vector<TPoint> path;
    } cases[] = {
        {2, {{-300, 2}, {400, 9}}},
        {3, {{5, 3}, {115, 4}}},
        {3, {{110, 1}, {-900, 8}}},
        {5, {{0, 5}, {3000, 6}}},
        {4, {{-40, 10}, {160, 2}}},
        {2, {{7, 6}, {119, 6}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawn(120, 12, c.penWidth, c.path), nearPath(120, 12, c.penWidth, c.path)) << "pen " << c.penWidth;
}

TEST(WideLine, FarEndPointsDrawWhatANearbySegmentOfTheSameLineDraws)
{
    const struct {
        int32_t penWidth;
        // The near end points lie far enough outside the bitmap that their round ends cannot touch
        // it.
        TPoint farFrom, farTo, nearFrom, nearTo;
    } cases[] = {
        {5, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {-30, -30}, {40, 40}},
        {3, {INT32_MAX, 4}, {INT32_MIN, 4}, {40, 4}, {-30, 4}},
        {16, {7, INT32_MIN}, {7, INT32_MAX}, {7, -30}, {7, 40}},
        {9, {-(1 << 29), 3 * (1 << 29)}, {1 << 29, -3 * (1 << 29)}, {-10, 30}, {10, -30}},
    };
    for (const auto& c : cases) {
        TRect farRect, nearRect;
        EXPECT_EQ(drawn(12, 10, c.penWidth, {c.farFrom, c.farTo}, &farRect),
                  drawn(12, 10, c.penWidth, {c.nearFrom, c.nearTo}, &nearRect))
            << "pen " << c.penWidth << " from " << c.farFrom.X << "," << c.farFrom.Y;
        EXPECT_EQ(farRect, nearRect);
    }
}

TEST(WideLine, HugePensReachExactlyAsFarAsHalfTheirWidth)
{
    // Half of 1000000000 left of x = 500000003 puts the edge at x = 3, and over ten rows the
    // circle bends far less than half a pixel.
    const std::string none(10, '.'), all(10, '#'), fromThree = "...#######";
    const struct {
        int32_t penWidth;
        TPoint from, to;
        Picture expected;
        TRect changed;
    } cases[] = {
        {1000000000, {500000003, 0}, {500000003, 0}, Picture(10, fromThree), {3, 0, 10, 10}},
        {1000000004, {INT32_MIN, -500000000}, {INT32_MAX, -500000000}, {all, all, none, none, none, none, none, none, none, none}, {0, 0, 10, 2}},
        {INT32_MAX, {5, 5}, {5, 5}, Picture(10, all), {0, 0, 10, 10}},
        {1000000000, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MIN}, Picture(10, none), {}},
    };
    for (const auto& c : cases) {
        TRect changed;
        EXPECT_EQ(drawn(10, 10, c.penWidth, {c.from, c.to}, &changed), c.expected) << "pen " << c.penWidth;
        EXPECT_EQ(changed, c.changed) << "pen " << c.penWidth;
    }
}
