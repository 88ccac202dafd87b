// Thinning keeps a shape's topology and ends with a line one pixel wide.
#include <gtest/gtest.h>

#include <functional>

#include "Thinning.h"

namespace {

using TShape = std::function<bool(int32_t x, int32_t y)>;

// Asks the shape about each cell of a 40 by 40 image. The shapes used here leave the outermost
// rows and columns empty, so the background around them is in one piece and parts() counts it
// once.
TBinaryImage draw(const TShape& inside)
{
    TBinaryImage im(40, 40);
    for (int32_t y = 0; y < im.height; ++y)
        for (int32_t x = 0; x < im.width; ++x) im.set(x, y, inside(x, y));
    return im;
}

// Connected parts of the cells equal to `ink`: ink joins across corners,
// background only along sides, as the two must for a digital topology.
int32_t parts(const TBinaryImage& im, uint8_t ink)
{
    // Flood fill: each unseen cell of the wanted value starts a new part, and everything reachable
    // from it is marked before the scan goes on. Cells are marked when pushed, not when popped, so
    // none enters the stack twice.
    std::vector<uint8_t> seen(im.cells.size(), 0);
    int32_t count = 0;
    for (int32_t start = 0; start < int32_t(im.cells.size()); ++start) {
        if (seen[start] || im.cells[start] != ink) continue;
        ++count;
        std::vector<int32_t> stack{start};
        seen[start] = 1;
        while (!stack.empty()) {
            const int32_t at = stack.back();
            stack.pop_back();
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    // For background the four diagonal neighbours are skipped; otherwise the
                    // inside of a ring one cell wide could leak out through a diagonal step in its
                    // line.
                    if (!ink && dx && dy) continue;
                    // The index is split into x and y before the range check so that a step can't
                    // wrap to another row: from x = 39, dx = 1 gives 40 and is dropped, where
                    // adding 1 to the index would land on the next row.
                    const int32_t x = at % im.width + dx, y = at / im.width + dy;
                    if (x < 0 || y < 0 || x >= im.width || y >= im.height) continue;
                    const int32_t n = y * im.width + x;
                    if (!seen[n] && im.cells[n] == ink) seen[n] = 1, stack.push_back(n);
                }
            }
        }
    }
    return count;
}

// A line one cell wide may bend or branch but never fills a 2 by 2 block. The loops stop one short
// of each edge because the block reaches to x + 1 and y + 1.
bool hasSolidSquare(const TBinaryImage& im)
{
    for (int32_t y = 0; y + 1 < im.height; ++y)
        for (int32_t x = 0; x + 1 < im.width; ++x)
            if (im.at(x, y) && im.at(x + 1, y) && im.at(x, y + 1) && im.at(x + 1, y + 1)) return true;
    return false;
}

struct ShapeCase {
    const char* name;
    TShape inside;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of ShapeCase;
// failures then show the shape's name.
void PrintTo(const ShapeCase& c, std::ostream* out) { *out << c.name; }

class ThinningTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ThinningTest, KeepsTopologyAndLeavesAThinLineInsideTheShape)
{
    const TBinaryImage before = draw(GetParam().inside);
    // thin() works in place, so the untouched image is kept to compare with.
    TBinaryImage after = before;
    thin(after);
    // The counts stand for the topology: the ring must stay one part of ink and two of background,
    // the eight one and three, for its two holes and the outside.
    EXPECT_EQ(parts(after, 1), parts(before, 1));
    EXPECT_EQ(parts(after, 0), parts(before, 0));
    EXPECT_FALSE(hasSolidSquare(after));
    // Cells hold 0 or 1, so no cell may be greater than before: thinning may clear ink but never
    // add any.
    for (std::size_t i = 0; i < after.cells.size(); ++i) ASSERT_LE(after.cells[i], before.cells[i]) << i;
}

// Compares squared distances, so it needs no root, and both radii belong to the ring: 8 to 14
// gives a band 7 cells thick along the axes.
bool ringAt(int32_t x, int32_t y, int32_t cx, int32_t cy, int32_t inner, int32_t outer)
{
    const int32_t d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
    return d >= inner * inner && d <= outer * outer;
}

// The last case's rows are 3 to 4, 12 to 16 and 24 to 28, separate bars of which none may vanish
// or join another. The names become part of the test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ThinningTest,
    testing::Values(ShapeCase{"bar", [](int32_t x, int32_t y) { return x >= 5 && x < 35 && y >= 15 && y < 24; }},
                    ShapeCase{"ell", [](int32_t x, int32_t y) { return (x >= 5 && x < 12 && y >= 4 && y < 36) || (x >= 5 && x < 34 && y >= 29 && y < 36); }},
                    ShapeCase{"ring", [](int32_t x, int32_t y) { return ringAt(x, y, 20, 20, 8, 14); }},
                    ShapeCase{"eight", [](int32_t x, int32_t y) { return ringAt(x, y, 20, 11, 4, 8) || ringAt(x, y, 20, 28, 4, 9); }},
                    ShapeCase{"diagonal", [](int32_t x, int32_t y) { return std::abs(x - y) < 4 && x > 3 && x < 36; }},
                    ShapeCase{"two_bars", [](int32_t x, int32_t y) { return x >= 5 && x < 35 && (y % 12) < 5 && y > 2 && y < 30; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ThinningLineTest, BarBecomesItsMiddleLine)
{
    TBinaryImage bar = draw([](int32_t x, int32_t y) { return x >= 5 && x < 35 && y >= 15 && y < 24; });
    thin(bar);
    for (int32_t y = 0; y < bar.height; ++y) {
        for (int32_t x = 0; x < bar.width; ++x) {
            if (bar.at(x, y)) {
                // The bar fills rows 15 to 23, whose middle is (15 + 23) / 2 = 19.
                EXPECT_NEAR(y, 19, 1) << x << "," << y;
            }
        }
    }
    int32_t length = 0;
    // Counts columns, not cells: a column adds one however many of the three middle rows hold ink
    // in it, so a step in the line isn't counted twice.
    for (int32_t x = 0; x < bar.width; ++x) length += bar.at(x, 19) || bar.at(x, 18) || bar.at(x, 20);
    EXPECT_GE(length, 30 - 9);  // a bar thins to its length less about its thickness
}

}  // namespace
