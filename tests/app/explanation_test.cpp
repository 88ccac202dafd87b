// The picture of what the network saw, read back pixel by pixel: the glyph's
// greys, every bar's length, the winner's mark, the cut-out's box, and the
// words a screen reader says for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "Explanation.h"
#include "InkCanvas.h"
#include "Recognition.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// An ink bitmap of the given size with these strokes drawn by the window's pen.
struct TInk {
    TBitmap bmp, display;
    explicit TInk(std::initializer_list<std::pair<TPoint, TPoint>> strokes, int32_t side = 420)
    {
        resetInkBitmaps(bmp, display, side, side);
        for (const auto& [from, to] : strokes) inkSegment(bmp, from, to);
    }
};

// A slanted 7: its edges give the glyph greys between black and white.
const std::initializer_list<std::pair<TPoint, TPoint>> kSeven{{{90, 70}, {330, 80}}, {{330, 80}, {170, 360}}};

TRecognition scored(const TOutputs& outputs, std::optional<int32_t> digit)
{
    TRecognition result;
    result.outputs = outputs;
    result.digit = digit;
    return result;
}

std::unique_ptr<TBitmap> pictureOf(const TBitmap& ink, const std::optional<TRecognition>& result, std::string_view separator = ".")
{
    auto picture = std::make_unique<TBitmap>();
    drawExplanation(*picture, ink, result, separator);
    return picture;
}

// How many pixels from the bar's origin are in `colour`, when the whole slot
// shows a bar of that length and the pale track beyond it; -1 when it does not.
int32_t barLengthIn(const TBitmap& picture, const TBarSlot& slot, TColor colour)
{
    const TRect& f = slot.full;
    const auto at = [&](int32_t along, int32_t across) {
        return slot.vertical ? picture.Pixel(f.Left + across, f.Top + along) : picture.Pixel(f.Left + along, f.Top + across);
    };
    const int32_t width = slot.vertical ? f.Right - f.Left : f.Bottom - f.Top;
    int32_t length = 0;
    while (length < slot.length() && at(length, width / 2) == colour) ++length;
    for (int32_t along = 0; along < slot.length(); ++along)
        for (int32_t across = 0; across < width; ++across)
            if (at(along, across) != (along < length ? colour : kBarTrackColour)) return -1;
    return length;
}

// The length the bar of a value should have: the value's share of the scale from 0 to 1.
int32_t expectedLength(float value, const TBarSlot& slot)
{
    if (std::isnan(value)) return 0;
    return int32_t(std::lround(std::clamp(double{value}, 0.0, 1.0) * slot.length()));
}

bool anyPixel(const TBitmap& picture, const TRect& area, const std::function<bool(TColor)>& test)
{
    for (int32_t y = area.Top; y < area.Bottom; ++y)
        for (int32_t x = area.Left; x < area.Right; ++x)
            if (test(picture.Pixel(x, y))) return true;
    return false;
}

void expectNoWinner(const TBitmap& picture)
{
    for (int32_t digit = 0; digit < 10; ++digit) {
        EXPECT_FALSE(anyPixel(picture, winnerMarkRect(digit), [](TColor c) { return c == clBlack; })) << digit;
        EXPECT_FALSE(anyPixel(picture, scoreBarSlot(digit).full, [](TColor c) { return c == kWinnerColour; })) << digit;
    }
}

}  // namespace

TEST(Explanation, HasOneSizeWhateverTheDrawingArea)
{
    const TInk small({{{10, 10}, {60, 70}}}, 80);
    const TInk window(kSeven);
    for (const TBitmap* ink : {&small.bmp, &window.bmp}) {
        const auto picture = pictureOf(*ink, std::nullopt);
        EXPECT_EQ(picture->Width(), kExplainWidth);
        EXPECT_EQ(picture->Height(), kExplainHeight);
    }
}

TEST(Explanation, EachGlyphCellHasTheGlyphsGrey)
{
    const TInk ink(kSeven);
    const std::unique_ptr<TBitmap> glyph = createGlyph(ink.bmp);
    const auto picture = pictureOf(ink.bmp, std::nullopt);
    int greys = 0;
    for (int32_t row = 0; row < kGlyphSize; ++row) {
        for (int32_t column = 0; column < kGlyphSize; ++column) {
            const TColor grey = glyph->Pixel(column, row);
            greys += grey != clWhite && grey != clBlack;
            const TRect cell = glyphCellRect(column, row);
            EXPECT_EQ(cell.Right - cell.Left, kGlyphCellSide);
            EXPECT_FALSE(anyPixel(*picture, cell, [grey](TColor c) { return c != grey; })) << column << "," << row;
        }
    }
    EXPECT_GT(greys, 10);  // the test sees greys, not only black and white
}

TEST(Explanation, EachInputBarIsAsLongAsItsInput)
{
    const TInk ink(kSeven);
    const TInputs inputs = *inkInputs(ink.bmp);
    const auto picture = pictureOf(ink.bmp, std::nullopt);
    std::vector<int32_t> lengths;
    for (int32_t i = 0; i < kGlyphSize; ++i) {
        const TBarSlot column = columnBarSlot(i), row = rowBarSlot(i);
        EXPECT_TRUE(column.vertical);
        EXPECT_FALSE(row.vertical);
        EXPECT_EQ(barLengthIn(*picture, column, kBarColour), expectedLength(inputs[std::size_t(i)], column)) << "column " << i;
        EXPECT_EQ(barLengthIn(*picture, row, kBarColour), expectedLength(inputs[std::size_t(16 + i)], row)) << "row " << i;
        lengths.push_back(barLengthIn(*picture, column, kBarColour));
    }
    // Columns the 7 crosses are darker than the blank ones at its sides.
    EXPECT_LT(*std::min_element(lengths.begin(), lengths.end()), *std::max_element(lengths.begin(), lengths.end()));
}

TEST(Explanation, EachScoreBarIsAsLongAsItsScoreAndOnlyTheWinnerIsMarked)
{
    const TInk ink(kSeven);
    const struct {
        const char* name;
        TOutputs outputs;
        int32_t winner;
    } cases[] = {
        {"the scale's points", {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f}, 4},
        {"near the ends", {0.004f, 0.996f, 0.0001f, 0.9999f, 0.5f, 0.49f, 0.51f, 0.01f, 0.02f, 0.03f}, 3},
        {"beyond the scale", {-0.3f, 1.5f, -100.0f, 7.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.9f}, 3},
        {"all at or below 0: the digit 0", {0.0f, -0.1f, -0.2f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, 0},
    };
    for (const auto& c : cases) {
        const auto picture = pictureOf(ink.bmp, scored(c.outputs, c.winner));
        for (int32_t digit = 0; digit < 10; ++digit) {
            const TBarSlot slot = scoreBarSlot(digit);
            const bool winner = digit == c.winner;
            EXPECT_EQ(barLengthIn(*picture, slot, winner ? kWinnerColour : kBarColour), expectedLength(c.outputs[std::size_t(digit)], slot))
                << c.name << ": digit " << digit;
            EXPECT_EQ(anyPixel(*picture, winnerMarkRect(digit), [](TColor p) { return p == clBlack; }), winner) << c.name << ": digit " << digit;
        }
    }
}

TEST(Explanation, ABlankAreaGivesAPictureWithNoWinner)
{
    const TInk blank({});
    const auto picture = pictureOf(blank.bmp, std::nullopt);
    expectNoWinner(*picture);
    for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(barLengthIn(*picture, scoreBarSlot(i), kBarColour), 0) << i;
    for (int32_t i = 0; i < kGlyphSize; ++i) {
        EXPECT_EQ(barLengthIn(*picture, columnBarSlot(i), kBarColour), 0) << i;
        EXPECT_EQ(barLengthIn(*picture, rowBarSlot(i), kBarColour), 0) << i;
    }
    // Nothing cut out, no glyph: both areas white paper.
    for (const TRect& area : {kCutOutArea, kGlyphArea}) EXPECT_FALSE(anyPixel(*picture, area, [](TColor c) { return c != clWhite; }));
    // The same picture as an empty bitmap gives, as a window shows before its first "認証".
    const auto none = pictureOf(TBitmap(), std::nullopt);
    for (int32_t y = 0; y < kExplainHeight; ++y)
        ASSERT_EQ(std::memcmp(none->ScanLine(y), picture->ScanLine(y), std::size_t(kExplainWidth) * 3), 0) << y;
}

TEST(Explanation, ScoresThatAreNotNumbersMarkNoWinner)
{
    const TInk ink(kSeven);
    TOutputs outputs;
    outputs.fill(kNaN);
    outputs[2] = 0.8f;  // a number among them wins nothing either: the scores name no digit
    const auto picture = pictureOf(ink.bmp, scored(outputs, std::nullopt));
    expectNoWinner(*picture);
    for (int32_t digit = 0; digit < 10; ++digit)
        EXPECT_EQ(barLengthIn(*picture, scoreBarSlot(digit), kBarColour), expectedLength(outputs[std::size_t(digit)], scoreBarSlot(digit)));
}

// The square the glyph is cut from (ink columns 80 to 279 and rows 30 to 329
// give the square from 29 to 328, 300 pixels a side) is scaled into its area.
TEST(Explanation, TheCutOutShowsTheSquareWithTheDrawingsBoxMarked)
{
    const TInk blank({});
    TBitmap ink;
    ink.Assign(blank.bmp);
    ink.Canvas().Brush = {TBrushStyle::bsSolid, clBlack};
    ink.Canvas().FillRect({80, 30, 280, 330});
    ASSERT_EQ(*glyphSquare(ink), (TGlyphSquare{449, 449, 300}));
    const auto picture = pictureOf(ink, std::nullopt);

    const int32_t side = kCutOutArea.Right - kCutOutArea.Left;
    // The box from the square's corner, widened to whole scaled pixels; its
    // last row lies outside the square, so its edge keeps to the area.
    const int32_t left = kCutOutArea.Left + (80 - 29) * side / 300;
    const int32_t right = kCutOutArea.Left + ((280 - 29) * side + 299) / 300 - 1;
    const int32_t top = kCutOutArea.Top + (30 - 29) * side / 300;
    const int32_t bottom = kCutOutArea.Bottom - 1;
    for (int32_t x = left; x <= right; ++x) {
        EXPECT_EQ(picture->Pixel(x, top), kInkBoxColour) << x;
        EXPECT_EQ(picture->Pixel(x, bottom), kInkBoxColour) << x;
    }
    for (int32_t y = top; y <= bottom; ++y) {
        EXPECT_EQ(picture->Pixel(left, y), kInkBoxColour) << y;
        EXPECT_EQ(picture->Pixel(right, y), kInkBoxColour) << y;
    }
    // Inside the box the ink, outside it white paper.
    EXPECT_FALSE(anyPixel(*picture, {left + 2, top + 2, right - 1, bottom - 1}, [](TColor c) { return c != clBlack; }));
    EXPECT_FALSE(anyPixel(*picture, {kCutOutArea.Left, kCutOutArea.Top, left - 1, kCutOutArea.Bottom},
                          [](TColor c) { return c != clWhite; }));
    EXPECT_FALSE(anyPixel(*picture, {right + 2, kCutOutArea.Top, kCutOutArea.Right, kCutOutArea.Bottom},
                          [](TColor c) { return c != clWhite; }));
}

// The same scores with another decimal separator change only the numbers
// written after the score bars.
TEST(Explanation, ScoresFollowTheDecimalSeparator)
{
    const TInk ink(kSeven);
    const TRecognition result = scored({0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.6f}, 4);
    const auto point = pictureOf(ink.bmp, result, ".");
    const auto comma = pictureOf(ink.bmp, result, ",");
    std::vector<int> changedInRow(10, 0);
    for (int32_t y = 0; y < kExplainHeight; ++y) {
        for (int32_t x = 0; x < kExplainWidth; ++x) {
            if (point->Pixel(x, y) == comma->Pixel(x, y)) continue;
            EXPECT_GE(x, scoreBarSlot(0).full.Right) << x << "," << y;
            for (int32_t digit = 0; digit < 10; ++digit) {
                const TRect row = scoreBarSlot(digit).full;
                changedInRow[std::size_t(digit)] += y >= row.Top - 4 && y < row.Bottom + 4;
            }
        }
    }
    for (int32_t digit = 0; digit < 10; ++digit) EXPECT_GT(changedInRow[std::size_t(digit)], 0) << digit;
}

TEST(ExplanationText, SaysTheDigitTheHighestScoresAndTheCutOutsSize)
{
    const TInk blank({});
    EXPECT_EQ(explanationText(blank.bmp, std::nullopt, "."), "何も描かれていません。");

    TBitmap ink;
    ink.Assign(blank.bmp);
    ink.Canvas().Brush = {TBrushStyle::bsSolid, clBlack};
    ink.Canvas().FillRect({80, 30, 280, 330});
    const std::string cut = "描いたものを 300 × 300 ピクセルの正方形で切り出し、16 × 16 のグリフにしました。";
    const TRecognition read = scored({0.01f, 0.2f, 0.0f, 0.9f, 0.0f, 0.2f, 0.0f, 0.05f, 0.3f, 0.0f}, 3);
    EXPECT_EQ(explanationText(ink, read, ","), "3 と読みました。出力の高い順に 3 : 0,900、8 : 0,300、1 : 0,200。" + cut);

    TOutputs nan;
    nan.fill(kNaN);
    EXPECT_EQ(explanationText(ink, scored(nan, std::nullopt), "."), std::string(kUnusableScoresCaption) + cut);
    // Drawn but not read (no network): what was cut out is still told.
    EXPECT_EQ(explanationText(ink, std::nullopt, "."), cut);
}
