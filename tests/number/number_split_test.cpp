// Numbers drawn with the window's pen: which strokes make one digit, in
// what order the digits come, and that a single digit reads as it always has.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "InkCanvas.h"
#include "NumberReading.h"
#include "NumberSplit.h"
#include "ZyxFann.h"

namespace {

// A stroke of the digit it belongs to, counted from the left; -1 for one
// that joins two digits, which either may take.
struct TDrawnStroke {
    int32_t digit;
    // Joined in order by straight segments. At least two points are needed, as a single one draws
    // nothing; that is why the Dot case has two neighbouring points.
    std::vector<TPoint> points;
};

// The name becomes part of the test's name, so it must be unique and made of letters and digits. A
// stroke's digit must be below digits, because it indexes the result.
struct TNumberCase {
    const char* name;
    std::vector<TDrawnStroke> strokes;
    std::size_t digits;
};

// A closed loop through the corners of a box, as a quick 0.
TDrawnStroke loop(int32_t digit, int32_t left, int32_t right)
{
    // The first corner is repeated at the end to close the loop: five points, four segments.
    return {digit, {{left, 100}, {right, 100}, {right, 300}, {left, 300}, {left, 100}}};
}

const std::vector<TNumberCase>& cases()
{
    // Strokes are listed in drawing order, which need not be digit order:
    // SpacedDigitsDrawnRightToLeft starts with digit 2. In TouchingDigits the joining stroke spans
    // 204 to 216 between loops that end at 196 and start at 224.
    static const std::vector<TNumberCase> all = {
        {"BlankArea", {}, 0},
        {"Dot", {{0, {{200, 200}, {201, 200}}}}, 1},
        {"FourInTwoStrokes", {{0, {{150, 100}, {110, 230}, {220, 230}}}, {0, {{190, 150}, {190, 320}}}}, 1},
        {"FiveWithDetachedFlag",
         {{0, {{160, 140}, {150, 210}, {200, 200}, {220, 250}, {200, 300}, {150, 300}}}, {0, {{175, 105}, {240, 105}}}},
         1},
        {"SevenWithItsBar", {{0, {{140, 100}, {260, 100}, {180, 320}}}, {0, {{170, 210}, {250, 210}}}}, 1},
        {"OneWithDetachedFlagAndFoot",
         {{0, {{200, 100}, {200, 300}}}, {0, {{150, 160}, {178, 130}}}, {0, {{160, 330}, {240, 330}}}},
         1},
        {"CloseDigits", {{0, {{100, 100}, {100, 300}}}, {1, {{124, 100}, {124, 300}}}, loop(2, 150, 230)}, 3},
        {"SpacedDigitsDrawnRightToLeft",
         {{2, {{330, 100}, {390, 100}, {350, 300}}}, loop(1, 180, 260), {0, {{60, 100}, {60, 300}}}},
         3},
        {"TouchingDigits", {loop(0, 40, 196), {-1, {{204, 200}, {216, 200}}}, loop(1, 224, 380)}, 2},
    };
    return all;
}

class NumberSplit : public testing::TestWithParam<TNumberCase> {
protected:
    // The pen draws into both bitmaps; the tests read only bmp.
    TBitmap bmp, bmp2;

    void SetUp() override
    {
        // Must come before the drawing. Keep new cases inside 420 by 420; the present ones reach
        // 390 across and 330 down.
        resetInkBitmaps(bmp, bmp2, 420, 420);
        for (const TDrawnStroke& s : GetParam().strokes)
            for (std::size_t i = 1; i < s.points.size(); ++i) drawSegment(bmp, bmp2, s.points[i - 1], s.points[i]);
    }
};

// Right and Bottom lie just outside the box: with Left 100 and Right 101, only x = 100 is inside.
bool inside(TPoint p, const TRect& r) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

TEST_P(NumberSplit, FindsTheDigitsLeftToRight)
{
    const std::vector<TDigitInk> digits = splitDigits(bmp);
    // Stops the test on a wrong count, as the digit numbers index this vector below.
    ASSERT_EQ(digits.size(), GetParam().digits);
    for (const TDrawnStroke& s : GetParam().strokes) {
        // A joining stroke may go to either neighbour or be divided, so no box is expected to hold
        // it.
        if (s.digit < 0) continue;
        for (const TPoint p : s.points) EXPECT_TRUE(inside(p, digits[static_cast<std::size_t>(s.digit)].box)) << p.X << "," << p.Y;
    }
}

TEST_P(NumberSplit, EveryInkPixelBelongsToOneDigit)
{
    TBitmap left;
    // Works on a copy that is whitened pixel by pixel: a pixel claimed twice is already white the
    // second time, and ink nobody claimed is still there at the end.
    left.Assign(bmp);
    const std::vector<TDigitInk> digits = splitDigits(bmp);
    for (const TDigitInk& d : digits)
        for (const TInkRun& r : d.runs)
            for (int32_t x = r.x0; x < r.x1; ++x) {
                // A run covers x0 up to but not including x1, and a pixel takes three bytes: a run
                // from 10 to 13 checks bytes 30, 33 and 36 of the row.
                ASSERT_NE(left.ScanLine(r.y)[3 * x], 255) << "claimed twice or not ink: " << x << "," << r.y;
                left.SetPixel(x, r.y, clWhite);
            }
    EXPECT_FALSE(inkBounds(left).has_value());
}

// The drawings of one digit, read as a number, read exactly as "認証" reads them.
class SingleDigit : public NumberSplit {};

std::vector<TNumberCase> singleDigitCases()
{
    std::vector<TNumberCase> single;
    // Leaves out the blank area as well as the numbers of several digits, since the test needs
    // exactly one digit to compare.
    for (const TNumberCase& c : cases())
        if (c.digits == 1) single.push_back(c);
    return single;
}

TEST_P(SingleDigit, ReadsExactlyAsRecognise)
{
    const uint32_t layers[] = {32, 25, 20, 10};
    // The network is untrained, so the digit it reads may be wrong. Only agreement counts, which
    // is why both readings must use this same network.
    const TZyxFann net(layers, 1.0f);
    const std::optional<TRecognition> plain = recognise(bmp, net, ",");
    const TNumberReading reading = recogniseNumber(bmp, net, ",");
    ASSERT_TRUE(plain);
    ASSERT_EQ(reading.digits.size(), 1u);
    const TRecognition& read = reading.digits[0].recognition;
    // Compares bytes, which is stricter than ==: 0.0 and -0.0 would differ here.
    EXPECT_EQ(std::memcmp(&read.outputs, &plain->outputs, sizeof plain->outputs), 0);
    EXPECT_EQ(read.memoLines, plain->memoLines);
    EXPECT_EQ(read.caption, plain->caption);
    EXPECT_EQ(reading.digits[0].box, *inkBounds(bmp));
    EXPECT_EQ(reading.number, std::to_string(*plain->digit));
}

TEST_P(NumberSplit, EachDigitReadsAsItsInkAlone)
{
    const uint32_t layers[] = {32, 25, 20, 10};
    const TZyxFann net(layers, 1.0f);
    const TNumberReading reading = recogniseNumber(bmp, net, ".");
    const std::vector<TDigitInk> digits = splitDigits(bmp);
    // Guards the indexing below; it also shows that recogniseNumber splits the drawing into as
    // many digits as splitDigits does.
    ASSERT_EQ(reading.digits.size(), digits.size());
    std::string number;
    TBitmap alone;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The same bitmap is reused for each digit, so ink left from the one before would make the
        // bounds differ from this digit's box.
        digitAlone(bmp, digits, i, alone);
        EXPECT_EQ(inkBounds(alone), digits[i].box);
        const std::optional<TRecognition> expected = recognise(alone, net, ".");
        ASSERT_TRUE(expected);
        EXPECT_EQ(reading.digits[i].recognition.outputs, expected->outputs);
        // Appended in split order, so the number reads left to right; for a blank area it stays
        // empty.
        number += std::to_string(*expected->digit);
    }
    EXPECT_EQ(reading.number, number);
}

std::string caseName(const testing::TestParamInfo<TNumberCase>& info) { return info.param.name; }
// Nine cases for each of the three NumberSplit tests.
INSTANTIATE_TEST_SUITE_P(Drawn, NumberSplit, testing::ValuesIn(cases()), caseName);
// SingleDigit is a suite of its own so that it can take the shorter list; the inherited fixture
// does not bring the NumberSplit tests with it.
INSTANTIATE_TEST_SUITE_P(Drawn, SingleDigit, testing::ValuesIn(singleDigitCases()), caseName);

}  // namespace
