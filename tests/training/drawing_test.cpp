// From a scan to the ink bitmap: the centre line lies in the middle of the
// strokes, and the redrawing lands at the size and place asked for, with the
// window's pen.
#include <gtest/gtest.h>

#include <cmath>

#include "DigitDrawing.h"
#include "DrawStyles.h"
#include "InkCanvas.h"
#include "MnistDrawing.h"

namespace {

constexpr int32_t kScan = 28;

// A scan with a horizontal stroke three pixels thick over rows 12 to 14 and
// columns 6 to 21, soft-edged as MNIST scans are.
std::vector<uint8_t> strokeScan()
{
    std::vector<uint8_t> scan(kScan * kScan, 0);
    for (int32_t x = 6; x <= 21; ++x) {
        scan[11 * kScan + x] = 90;
        for (int32_t y = 12; y <= 14; ++y) scan[y * kScan + x] = 255;
        scan[15 * kScan + x] = 90;
    }
    return scan;
}

TEST(CentreLineTest, RunsAlongTheMiddleOfAStroke)
{
    const TCentreLine line = centreLine(strokeScan(), kScan, kScan);
    ASSERT_FALSE(line.points.empty());
    float xmin = 99, xmax = -99;
    for (const TPointF p : line.points) {
        EXPECT_NEAR(p.y, 13.0f, 0.5f);
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
    }
    // Thinning takes about half the stroke's thickness off each end.
    EXPECT_NEAR(xmin, 6.0f + 1.5f, 1.0f);
    EXPECT_NEAR(xmax, 21.0f - 1.5f, 1.0f);
    // Segments join neighbouring centre-line pixels, a quarter scan pixel apart.
    for (const auto& [a, b] : line.segments) {
        const TPointF p = line.points[std::size_t(a)], q = line.points[std::size_t(b)];
        EXPECT_LE(std::hypot(p.x - q.x, p.y - q.y), 0.36f);
    }
}

TEST(CentreLineTest, EmptyScanHasNoLine)
{
    const TCentreLine line = centreLine(std::vector<uint8_t>(kScan * kScan, 0), kScan, kScan);
    EXPECT_TRUE(line.points.empty());
    EXPECT_TRUE(line.segments.empty());
}

TRect inkBox(const TBitmap& ink)
{
    TRect box{ink.Width(), ink.Height(), 0, 0};
    for (int32_t y = 0; y < ink.Height(); ++y)
        for (int32_t x = 0; x < ink.Width(); ++x)
            if (ink.Pixel(x, y) != clWhite) {
                EXPECT_EQ(ink.Pixel(x, y), clBlack) << "the pen is solid black";
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1)};
            }
    return box;
}

// A vertical stroke: its drawing is as tall as asked for.
TCentreLine verticalLine()
{
    TCentreLine line;
    for (int32_t i = 0; i <= 20; ++i) line.points.push_back({10, float(i)});
    for (int32_t i = 0; i < 20; ++i) line.segments.emplace_back(i, i + 1);
    return line;
}

struct PlaceCase {
    const char* name;
    float height, left, top;
    TRect box;  // where the ink must land
};

void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.name; }

class DrawDigitTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(DrawDigitTest, InkHasTheAskedSizeAndPlace)
{
    TDrawingArea area;
    TDrawStyle style;
    style.height = GetParam().height, style.left = GetParam().left, style.top = GetParam().top;
    drawDigit(area, verticalLine(), style);
    const TBitmap& ink = area.ink;
    ASSERT_EQ(ink.Width(), kDrawingAreaSize);
    ASSERT_EQ(ink.Height(), kDrawingAreaSize);
    const TRect box = inkBox(ink), want = GetParam().box;
    EXPECT_NEAR(box.Left, want.Left, 1);
    EXPECT_NEAR(box.Top, want.Top, 1);
    EXPECT_NEAR(box.Right, want.Right, 1);
    EXPECT_NEAR(box.Bottom, want.Bottom, 1);
}

// The pen is 16 pixels wide: a vertical line's ink is 16 wide, and 8 beyond its ends.
INSTANTIATE_TEST_SUITE_P(Places, DrawDigitTest,
                         testing::Values(PlaceCase{"small_top_left", 120, 0, 0, {0, 0, 16, 120}},
                                         PlaceCase{"small_bottom_right", 120, 1, 1, {404, 300, 420, 420}},
                                         PlaceCase{"tall_middle", 400, 0.5f, 0.5f, {202, 10, 218, 410}},
                                         PlaceCase{"too_tall_is_fitted", 600, 0.5f, 0, {202, 0, 218, 420}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DrawDigitTest, SlantLeansTheTopRight)
{
    TDrawingArea upright, slanted;
    TDrawStyle style;
    drawDigit(upright, verticalLine(), style);
    style.slant = 0.3f;
    drawDigit(slanted, verticalLine(), style);
    const TRect a = inkBox(upright.ink), b = inkBox(slanted.ink);
    EXPECT_GT(b.Right - b.Left, a.Right - a.Left + 40);
    // The top row's ink lies right of the bottom row's.
    const auto firstInk = [](const TBitmap& ink, int32_t y) {
        int32_t x = 0;
        while (x < ink.Width() && ink.Pixel(x, y) == clWhite) ++x;
        return x;
    };
    EXPECT_GT(firstInk(slanted.ink, b.Top + 2), firstInk(slanted.ink, b.Bottom - 3) + 40);
}

struct StyleCase {
    const char* name;
    TDrawStyle (*style)(uint64_t);
    float lowest, highest;  // heights
    float slant, aspect;    // the largest slant either way; the narrowest width factor
    float bold;             // the share of heights from 60 to 190 pixels, where the pen makes a digit bold
};

void PrintTo(const StyleCase& c, std::ostream* out) { *out << c.name; }

class DrawStyleTest : public testing::TestWithParam<StyleCase> {};

TEST_P(DrawStyleTest, SizesArePeoplesAndSeedsRepeat)
{
    const StyleCase& c = GetParam();
    float smallest = 1000, largest = 0, slant = 0, narrowest = 9;
    int32_t bold = 0;
    for (uint64_t seed = 0; seed < 400; ++seed) {
        const TDrawStyle s = c.style(seed);
        bold += s.height >= 60 && s.height < 190;
        smallest = std::min(smallest, s.height), largest = std::max(largest, s.height);
        slant = std::max(slant, std::abs(s.slant)), narrowest = std::min(narrowest, s.aspect);
        ASSERT_TRUE(s.left >= 0 && s.left <= 1 && s.top >= 0 && s.top <= 1);
        ASSERT_EQ(c.style(seed).height, s.height);
        ASSERT_EQ(c.style(seed).slant, s.slant);
    }
    EXPECT_GE(smallest, c.lowest);
    EXPECT_LE(largest, c.highest);
    EXPECT_LT(smallest, c.lowest + 20);  // the whole range is used
    EXPECT_GT(largest, c.highest - 20);
    EXPECT_LE(slant, c.slant);
    EXPECT_GE(slant, c.slant * 0.9f);
    EXPECT_GE(narrowest, c.aspect);
    EXPECT_LT(narrowest, c.aspect * 1.1f);
    EXPECT_NEAR(bold / 400.0, c.bold, 0.07);
}

// Plain: size and place only. Varied, for MNIST training: the hand's
// variations too. Mouse, for the stroke models: 60 pixels to the whole area,
// narrow to wide, slanted up to about 20 degrees; in training half of them
// drawn 60 to 190 pixels tall instead. Real, for real strokes in training,
// less slant and width change, the small half 90 to 190 pixels tall. Measuring real
// strokes: 100 to 420 pixels.
INSTANTIATE_TEST_SUITE_P(Styles, DrawStyleTest,
                         testing::Values(StyleCase{"plain", plainStyle, 120, 400, 0, 1, 70.0f / 280},
                                         StyleCase{"varied", variedStyle, 120, 400, 0.3f, 0.8f, 70.0f / 280},
                                         StyleCase{"mouse", mouseStyle, 60, 420, 0.36f, 0.5f, 130.0f / 360},
                                         StyleCase{"trainingMouse", trainingMouseStyle, 60, 420, 0.36f, 0.5f, 0.5f + 0.5f * 130 / 360},
                                         StyleCase{"real", realStyle, 60, 420, 0.25f, 0.7f, 0.5f + 0.5f * 130 / 360},
                                         StyleCase{"measuring", measuringStyle, 100, 420, 0, 1, 90.0f / 320}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RenderSamplesTest, DrawsEachDigitItsCopiesInOrderAndRepeatsOnAnyThreads)
{
    TIdxImages images{3, kScan, kScan, {}};
    const std::vector<uint8_t> scan = strokeScan();
    for (int32_t i = 0; i < 3; ++i) images.pixels.insert(images.pixels.end(), scan.begin(), scan.end());
    std::fill(images.pixels.begin() + kScan * kScan, images.pixels.begin() + 2 * kScan * kScan, 0);  // digit 1 is blank
    const std::vector<uint8_t> labels{4, 5, 6};
    const std::vector<int32_t> indices{2, 1, 0};
    const TMnistJob job{&images, labels, indices, 3, true, 7};

    const std::vector<TDrawing> first = renderMnistSamples(job, {.jobs = 1});
    ASSERT_EQ(first.size(), 6u);  // the blank digit leaves nothing
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(first[i].digit, i < 3 ? 6 : 4);
    EXPECT_NE(first[0].inputs, first[1].inputs) << "copies are drawn differently";

    for (const unsigned jobs : {2u, 3u}) {
        const std::vector<TDrawing> again = renderMnistSamples(job, {.jobs = jobs});
        ASSERT_EQ(again.size(), first.size());
        for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(again[i].inputs, first[i].inputs) << jobs << " jobs";
    }
}

}  // namespace
