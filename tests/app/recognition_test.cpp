// Glyph, inputs, memo lines and verdict: the recognition path without a window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Errors.h"
#include "Halftone.h"
#include "InkCanvas.h"
#include "NumberFormat.h"
#include "Recognition.h"
#include "ZyxFann.h"

namespace {

// The fill is what makes the bitmap count as empty: ink is judged by the blue byte, so each test
// needs known white paper before it draws.
std::unique_ptr<TBitmap> whiteBitmap(int32_t width, int32_t height)
{
    auto b = std::make_unique<TBitmap>(width, height);
    b->Canvas().Brush.Color = clWhite;
    b->Canvas().FillRect(b->Bounds());
    return b;
}

void fill(TBitmap& b, const TRect& r, TColor color)
{
    b.Canvas().Brush.Color = color;
    b.Canvas().FillRect(r);
}

// The glyph as the described algorithm makes it: the ink bitmap drawn into the
// middle of a white bitmap three times its size, the square reduced from there.
std::unique_ptr<TBitmap> glyphThroughPaddedBitmap(const TBitmap& bmp)
{
    // The optional is dereferenced unchecked, so callers must pass a bitmap that holds ink.
    const auto square = glyphSquare(bmp);
    auto big = whiteBitmap(3 * bmp.Width(), 3 * bmp.Height());
    // Drawing at (width, height) puts the ink in the middle cell of the three by three area, the
    // coordinates glyphSquare answers in: ink pixel (0, 0) of a 420-pixel bitmap lands on (420,
    // 420).
    big->Canvas().Draw(bmp.Width(), bmp.Height(), bmp);
    auto glyph = whiteBitmap(kGlyphSize, kGlyphSize);
    stretchHalftone(*glyph, *big, square->l, square->t, square->size, square->size);
    return glyph;
}

// The sizes are compared first so that the loops never ask b for a pixel it lacks. A failed ASSERT
// leaves only this helper, at the first differing pixel; the calling test runs on.
void expectSameBitmap(const TBitmap& a, const TBitmap& b)
{
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    for (int32_t y = 0; y < a.Height(); ++y)
        for (int32_t x = 0; x < a.Width(); ++x) ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
}

// The two boxes use different coordinates: the ink is in the bitmap's own pixels, the square in
// those of the padded bitmap, one bitmap width and height further on.
struct SquareCase {
    const char* name;
    TRect ink;  // in ink bitmap pixels
    TGlyphSquare square;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name instead of the
// struct's raw bytes.
void PrintTo(const SquareCase& c, std::ostream* out) { *out << c.name; }

class GlyphSquareTest : public testing::TestWithParam<SquareCase> {};

TEST_P(GlyphSquareTest, IsCentredOnTheInkBoxOfThePaddedBitmap)
{
    auto bmp = whiteBitmap(420, 420);
    fill(*bmp, GetParam().ink, clBlack);
    EXPECT_EQ(glyphSquare(*bmp), GetParam().square);
}

// Each square is as long as the box's longer side, centred across the shorter one, and starts one
// pixel further left and up. TallThinStroke is 16 by 400: left is 420 + 180 - (400 - 16) / 2 - 1 =
// 407 and top is 420 + 10 - 1 = 429. The names become test name suffixes, so they must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Boxes, GlyphSquareTest,
    testing::Values(SquareCase{"WideBox", {80, 30, 280, 330}, {449, 449, 300}},
                    SquareCase{"InkOnAllFourEdges", {0, 0, 420, 420}, {419, 419, 420}},
                    SquareCase{"TallThinStroke", {180, 10, 196, 410}, {407, 429, 400}},
                    SquareCase{"SingleInkPixel", {100, 200, 101, 201}, {519, 619, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GlyphSquare, CountsOnlyTheBlueByte)
{
    auto bmp = whiteBitmap(420, 420);
    EXPECT_FALSE(glyphSquare(*bmp));
    bmp->SetPixel(10, 10, rgbColor(0, 0, 255));  // blue 255: paper, whatever red and green hold
    EXPECT_FALSE(glyphSquare(*bmp));
    bmp->SetPixel(20, 30, rgbColor(255, 255, 254));  // blue 254: ink
    // The earlier blue-255 pixel at (10, 10) must not widen the box: the size stays 1, and the
    // corner comes from (20, 30) alone, as 420 + 20 - 1 and 420 + 30 - 1.
    EXPECT_EQ(glyphSquare(*bmp), (TGlyphSquare{439, 449, 1}));
}

TEST(CreateGlyph, NothingDrawnGivesNoGlyph) { EXPECT_EQ(createGlyph(*whiteBitmap(420, 420)), nullptr); }

// The square is one pixel wide and starts one pixel left of and above the ink, at (619, 519),
// while the ink lies at (620, 520) in padded coordinates. The glyph is therefore reduced from
// white paper only.
TEST(CreateGlyph, SingleInkPixelGivesAWhiteGlyph)
{
    auto bmp = whiteBitmap(420, 420);
    bmp->SetPixel(200, 100, clBlack);
    expectSameBitmap(*createGlyph(*bmp), *whiteBitmap(16, 16));
}

TEST(CreateGlyph, EqualsTheReductionOfThePaddedBitmap)
{
    auto bmp = whiteBitmap(420, 420);
    setInkPen(*bmp);
    // A "7" reaching the edges, and a small off-centre loop: squares that take white from the margin.
    inkSegment(*bmp, {-30, 5}, {400, 5});
    inkSegment(*bmp, {400, 5}, {150, 419});
    expectSameBitmap(*createGlyph(*bmp), *glyphThroughPaddedBitmap(*bmp));

    auto small = whiteBitmap(420, 420);
    setInkPen(*small);
    const TPoint loop[] = {{300, 300}, {340, 310}, {330, 360}, {290, 350}, {300, 300}};
    for (std::size_t i = 1; i < std::size(loop); ++i) inkSegment(*small, loop[i - 1], loop[i]);
    const auto glyph = createGlyph(*small);
    expectSameBitmap(*glyph, *glyphThroughPaddedBitmap(*small));
    EXPECT_EQ(glyph->Pixel(8, 8), clWhite);  // the loop's hole
    EXPECT_LT(redOf(glyph->Pixel(8, 1)), 128);  // its top edge
}

// The square is taller than the bitmap, so rows that the bitmap does not have must read as white.
// Each glyph row covers 60 / 16 = 3.75 rows of the square; row 8 covers 30 to 33.75, inside the
// ten inked rows, while rows 0 and 15 lie far outside them.
TEST(CreateGlyph, TakesWhiteAroundANonSquareInkBitmap)
{
    auto bmp = whiteBitmap(60, 10);
    fill(*bmp, {0, 0, 60, 10}, clBlack);
    const auto glyph = createGlyph(*bmp);
    // The 60-pixel square over a 10-row bitmap: ink in the middle rows only.
    EXPECT_EQ(glyph->Pixel(8, 0), clWhite);
    EXPECT_EQ(glyph->Pixel(8, 8), clBlack);
    EXPECT_EQ(glyph->Pixel(8, 15), clWhite);
}

std::array<float, 32> inputsOf(const TBitmap& glyph)
{
    std::array<float, 32> inp{};
    createInputs(glyph, inp);
    return inp;
}

TEST(CreateInputs, WhiteIsOneAndBlackIsZero)
{
    auto glyph = whiteBitmap(16, 16);
    for (float v : inputsOf(*glyph)) EXPECT_EQ(v, 1.0f);
    fill(*glyph, glyph->Bounds(), clBlack);
    for (float v : inputsOf(*glyph)) EXPECT_EQ(v, 0.0f);
}

// Inputs 0 to 15 are column means and 16 to 31 row means, scaled by 16 * 255 = 4080. One black
// pixel at (2, 5) lowers input 2 and input 16 + 5 = 21 to 15 * 255 / 4080.
TEST(CreateInputs, ColumnsComeFirstThenRows)
{
    auto glyph = whiteBitmap(16, 16);
    glyph->SetPixel(2, 5, clBlack);
    auto inp = inputsOf(*glyph);
    for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(inp[i], (i == 2 || i == 21) ? 3825.0f / 4080.0f : 1.0f) << i;

    glyph = whiteBitmap(16, 16);
    fill(*glyph, {3, 0, 4, 16}, clBlack);
    inp = inputsOf(*glyph);
    for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(inp[i], i == 3 ? 0.0f : 1.0f) << i;
    // The black column takes one pixel of 16 from every row, leaving 15 / 16 = 0.9375.
    for (std::size_t i = 16; i < 32; ++i) EXPECT_EQ(inp[i], 0.9375f) << i;
}

TEST(CreateInputs, OnlyTheRedByteCounts)
{
    auto glyph = whiteBitmap(16, 16);
    fill(*glyph, glyph->Bounds(), 0x808080);
    // Sixteen pixels of red 0x80 add up to 16 * 128 = 2048.
    for (float v : inputsOf(*glyph)) EXPECT_EQ(v, static_cast<float>(2048.0 / 4080.0));

    glyph = whiteBitmap(16, 16);
    glyph->SetPixel(0, 0, clBlue);  // no red: counts as black
    glyph->SetPixel(15, 15, clRed);  // full red: counts as white
    const auto inp = inputsOf(*glyph);
    EXPECT_EQ(inp[0], 3825.0f / 4080.0f);
    EXPECT_EQ(inp[16], 3825.0f / 4080.0f);
    EXPECT_EQ(inp[15], 1.0f);
    EXPECT_EQ(inp[31], 1.0f);
}

// The seventeenth row would need input 32, one past the end. The exception comes only after the 32
// valid inputs are written, so a caller that catches it finds the array changed; the -1 fill makes
// that visible.
TEST(CreateInputs, ATallerBitmapFailsAfterAllStores)
{
    auto glyph = whiteBitmap(16, 17);
    std::array<float, 32> inp;
    inp.fill(-1.0f);
    EXPECT_THROW(createInputs(*glyph, inp), ERangeError);
    for (float v : inp) EXPECT_EQ(v, 1.0f);
}

// The cases pin the rounding: 0.0625 is an exact tie and goes up to 0.063, and -0.0004 rounds to
// zero and loses its minus sign. NaN is padded to the width of "0.000" and has no separator.
TEST(MemoLine, FormatsOneOutput)
{
    const struct {
        float value;
        const char* dot;
        const char* comma;
    } cases[] = {{0.95212f, "3 : 0.952", "3 : 0,952"}, {1.0f, "3 : 1.000", "3 : 1,000"},
                 {0.0625f, "3 : 0.063", "3 : 0,063"},  {-0.0004f, "3 : 0.000", "3 : 0,000"},
                 {-0.25f, "3 : -0.250", "3 : -0,250"}, {12.5f, "3 : 12.500", "3 : 12,500"}};
    for (const auto& c : cases) {
        EXPECT_EQ(memoLine(3, c.value, "."), c.dot);
        EXPECT_EQ(memoLine(3, c.value, ","), c.comma);
    }
    EXPECT_EQ(memoLine(0, std::numeric_limits<float>::quiet_NaN(), "."), "0 :   NAN");
}

// On a tie the lower digit wins, so 0.9 at 1 and 2 gives 1. A NaN never compares greater and is
// passed over. With no output above zero the answer is 0, even where output 0 is -0.5 and others
// are larger.
TEST(WinningDigit, StrictlyGreaterWins)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        std::array<float, 10> outputs;
        int32_t digit;
    } cases[] = {{{0.1f, 0.9f, 0.9f, 0, 0, 0, 0, 0, 0, 0}, 1},
                 {{-0.5f, -0.1f, 0, -0.2f, 0, 0, 0, 0, 0, 0}, 0},
                 {{nan, 0.2f, nan, 0.7f, nan, 0, 0, 0, 0, 0}, 3},
                 {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0.01f}, 9}};
    for (const auto& c : cases) EXPECT_EQ(winningDigit(c.outputs), c.digit);
    EXPECT_EQ(verdictCaption(3), "3を描きましたよね？");
}

TEST(Recognise, ListsTenOutputsAndNamesTheLargest)
{
    // The outer layers are fixed by the callers: 32 inputs for 16 columns and 16 rows, and 10
    // outputs, one for each digit.
    const uint32_t layers[] = {32, 25, 20, 10};
    TZyxFann net(layers, 1.0f);
    auto bmp = whiteBitmap(420, 420);
    EXPECT_FALSE(recognise(*bmp, net, "."));

    setInkPen(*bmp);
    inkSegment(*bmp, {200, 50}, {210, 380});
    const auto result = recognise(*bmp, net, ".");
    ASSERT_TRUE(result);
    TOutputs direct{};
    // Running the network directly on the same ink gives expected scores that do not pass through
    // recognise, so they can be compared exactly.
    net.Run(*inkInputs(*bmp), direct);
    EXPECT_EQ(result->outputs, direct);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(result->memoLines[i], memoLine(i, direct[i], "."));
    EXPECT_EQ(result->digit, winningDigit(direct));
    EXPECT_EQ(result->caption, verdictCaption(*result->digit));
}

// Scores that are not all finite name no digit, though the largest finite one would win the comparison.
TEST(ScoresUsable, EveryOutputMustBeFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        std::array<float, 10> outputs;
        bool usable;
    } cases[] = {{{0.1f, 0.9f, 0, 0, 0, 0, 0, 0, 0, -3e38f}, true},
                 {{0.1f, 0.9f, 0, 0, 0, 0, 0, 0, 0, nan}, false},
                 {{nan, nan, nan, nan, nan, nan, nan, nan, nan, nan}, false},
                 {{0.1f, inf, 0, 0, 0, 0, 0, 0, 0, 0}, false},
                 {{0.1f, 0, 0, 0, 0, 0, 0, -inf, 0, 0}, false}};
    // The first case shows that size does not matter: -3e38 is still a finite float. One NaN or
    // infinity of either sign anywhere is enough to reject all ten.
    for (const auto& c : cases) EXPECT_EQ(scoresUsable(c.outputs), c.usable);
}

// A network file with a NaN weight loads, and every score it gives is NaN:
// the memo lists them as usual and the verdict names no digit.
TEST(Recognise, ANetworkWithANanWeightNamesNoDigit)
{
    // The path is relative, so the test must run from the folder that holds data.
    TZyxFann net(std::filesystem::path("data/nan-weight.net"));
    ASSERT_TRUE(net.HasNetwork()) << net.LoadError();
    auto bmp = whiteBitmap(420, 420);
    setInkPen(*bmp);
    inkSegment(*bmp, {200, 50}, {210, 380});
    const auto result = recognise(*bmp, net, ".");
    ASSERT_TRUE(result);
    for (int32_t i = 0; i < 10; ++i) {
        // NaN is unequal even to itself, so an equality check could not confirm it.
        EXPECT_TRUE(std::isnan(result->outputs[i])) << i;
        EXPECT_EQ(result->memoLines[i], IntToStr(i) + " :   NAN");
    }
    // The finiteness check has to override winningDigit, which returns a digit whatever the scores
    // are.
    EXPECT_FALSE(result->digit);
    EXPECT_EQ(result->caption, kUnusableScoresCaption);
    EXPECT_EQ(result->caption.find_first_of("0123456789"), std::string::npos);
}

}  // namespace
