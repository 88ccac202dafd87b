/*
 * Lays one reading out on a canvas of fixed size and puts the same reading into Japanese
 * sentences. drawExplanation first paints what needs no ink (background, frames, axes, bar
 * tracks), then the cut-out, glyph and input bars, which it works out from the ink, and last the
 * scores, which it takes from the caller's result. Ink and result must therefore belong to the
 * same drawing, for nothing here compares them. A track and its bar ask the same slot function for
 * their place, so they cannot drift apart.
 */
#include "Explanation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>

#include "Halftone.h"
#include "NumberFormat.h"
#include "PictureParts.h"
#include "PixelFont.h"

namespace {

constexpr int32_t kTextHeight = kPixelFontHeight * kTextScale;

// The column bars hang under the glyph, the row bars stand beside it.
constexpr int32_t kInputBarLength = 48;
// The glyph ends at y 168, so the column bars run from 172 to 220. Its right edge is x 352, so the
// row bars run from 360 to 424 and leave 16 pixels before the winner's mark at 440.
constexpr int32_t kColumnBarsTop = kGlyphArea.Bottom + 4;
constexpr int32_t kRowBarsLeft = kGlyphArea.Right + 8;
constexpr int32_t kRowBarLength = 64;

// One row per digit: its mark, its label, its bar, its score.
constexpr int32_t kScoreRowHeight = 20;
constexpr int32_t kScoresTop = 8;
constexpr int32_t kMarkLeft = 440;
constexpr int32_t kDigitLabelLeft = 452;
constexpr int32_t kScoreBarLeft = 466;
constexpr int32_t kScoreBarLength = 96;
constexpr int32_t kScoreTextLeft = kScoreBarLeft + kScoreBarLength + 6;
// Two pixels below the tenth row, 8 + 10 × 20 + 2 = 210, which keeps the axis clear of digit 9's
// bar, ending at 204.
constexpr int32_t kScoreAxisY = kScoresTop + 10 * kScoreRowHeight + 2;

// The scales from 0 to 1 of the three groups of bars: an axis with a tick at
// each end and in the middle, the ends labelled.
void scales(TBitmap& picture)
{
    const TBarSlot firstColumn = columnBarSlot(0), firstRow = rowBarSlot(0);
    const int32_t columnsAxisX = kGlyphArea.Left - 4;
    // The column bars grow downwards, so 0 is at the top and 1 at the bottom, with ticks at y 172,
    // 196 and 220. A rectangle's end is exclusive, so the axis needs the extra pixel to meet the
    // last tick.
    const int32_t top = firstColumn.full.Top, bottom = top + firstColumn.length();
    fill(picture, {columnsAxisX, top, columnsAxisX + 1, bottom + 1}, clBlack);
    for (const int32_t y : {top, (top + bottom) / 2, bottom}) fill(picture, {columnsAxisX - 3, y, columnsAxisX, y + 1}, clBlack);
    drawPixelText(picture, columnsAxisX - 5 - pixelTextWidth("0", kTextScale), top - kTextHeight / 2, "0", clBlack, kTextScale);
    drawPixelText(picture, columnsAxisX - 5 - pixelTextWidth("1", kTextScale), bottom - kTextHeight / 2, "1", clBlack, kTextScale);

    // Serves the row bars, with ticks at x 360, 392 and 424, and the score bars, with ticks at
    // 466, 514 and 562.
    const auto horizontalScale = [&picture](int32_t left, int32_t length, int32_t y) {
        fill(picture, {left, y, left + length + 1, y + 1}, clBlack);
        for (const int32_t x : {left, left + length / 2, left + length}) fill(picture, {x, y + 1, x + 1, y + 4}, clBlack);
        centredText(picture, left, y + 6, "0");
        centredText(picture, left + length, y + 6, "1");
    };
    horizontalScale(firstRow.full.Left, firstRow.length(), kGlyphArea.Bottom + 2);
    horizontalScale(kScoreBarLeft, kScoreBarLength, kScoreAxisY);
}

// The square the glyph is cut from, scaled into its area, with the drawing's
// bounding box marked; and the square's side in drawing-area pixels under it.
void cutOut(TBitmap& picture, const TBitmap& ink, const TGlyphSquare& square, const TRect& box)
{
    const int32_t side = kCutOutArea.Right - kCutOutArea.Left;
    TBitmap scaled(side, side);
    // The square's position counts from one ink width left of the ink and one ink height above it.
    // On ink 300 wide, an l of 280 becomes -20: the square starts 20 pixels outside the ink.
    const int32_t left = square.l - ink.Width(), top = square.t - ink.Height();
    stretchHalftone(scaled, ink, left, top, square.size, square.size);
    picture.Canvas().Draw(kCutOutArea.Left, kCutOutArea.Top, scaled);

    // The box must go through the same origin and size as the stretched ink, or its outline would
    // not sit on the strokes shown.
    const TRect marked = scaledInkBox(box, left, top, square.size, kCutOutArea);
    outline(picture, marked, kInkBoxColour);

    const std::string size = IntToStr(square.size);
    centredText(picture, (kCutOutArea.Left + kCutOutArea.Right) / 2, kCutOutArea.Bottom + 8, size + " × " + size);
}

void glyphAndInputs(TBitmap& picture, const TBitmap& glyph)
{
    glyphCells(picture, glyph, kGlyphArea.Left, kGlyphArea.Top, kGlyphCellSide);
    TInputs inputs;
    createInputs(glyph, inputs);
    for (int32_t i = 0; i < kGlyphSize; ++i) {
        bar(picture, columnBarSlot(i), inputs[std::size_t(i)], kBarColour);
        // The row values follow the 16 column values, so row 3 is inputs[19].
        bar(picture, rowBarSlot(i), inputs[std::size_t(kGlyphSize + i)], kBarColour);
    }
}

void scores(TBitmap& picture, const TRecognition& result, std::string_view decimalSeparator)
{
    for (int32_t digit = 0; digit < int32_t(kOutputCount); ++digit) {
        const float score = result.outputs[std::size_t(digit)];
        // An empty digit equals no number, so a result without one gets ten plain bars and no
        // mark.
        const bool winner = result.digit == digit;
        bar(picture, scoreBarSlot(digit), score, winner ? kWinnerColour : kBarColour);
        drawPixelText(picture, kScoreTextLeft, kScoresTop + digit * kScoreRowHeight + 3, FormatFixed(score, 3, 0, decimalSeparator),
                      clBlack, kTextScale);
        if (!winner) continue;
        // A triangle pointing at the label: the winner is told by its shape as well as its colour.
        triangleMark(picture, winnerMarkRect(digit), false);
    }
}

}  // namespace

TBarSlot columnBarSlot(int32_t column)
{
    // One pixel is left free at each side of the cell to keep neighbouring bars apart: column 3
    // has its cell at x 222 to 232 and its bar at 223 to 231.
    const TRect cell = glyphCellRect(column, 0);
    return {{cell.Left + 1, kColumnBarsTop, cell.Right - 1, kColumnBarsTop + kInputBarLength}, true};
}

TBarSlot rowBarSlot(int32_t row)
{
    const TRect cell = glyphCellRect(0, row);
    return {{kRowBarsLeft, cell.Top + 1, kRowBarsLeft + kRowBarLength, cell.Bottom - 1}, false};
}

TBarSlot scoreBarSlot(int32_t digit)
{
    // Digit 3 starts at 8 + 3 × 20 = 68, so its bar fills y 72 to 84 and 8 of the row's 20 pixels
    // stay free.
    const int32_t top = kScoresTop + digit * kScoreRowHeight;
    return {{kScoreBarLeft, top + 4, kScoreBarLeft + kScoreBarLength, top + 16}, false};
}

TRect winnerMarkRect(int32_t digit)
{
    const int32_t top = kScoresTop + digit * kScoreRowHeight;
    return {kMarkLeft, top + 4, kMarkLeft + 6, top + 15};
}

void drawExplanation(TBitmap& picture, const TBitmap& ink, const std::optional<TRecognition>& result,
                     std::string_view decimalSeparator)
{
    picture.SetSize(kExplainWidth, kExplainHeight);
    fill(picture, picture.Bounds(), clWhite);
    frame(picture, kCutOutArea);
    frame(picture, kGlyphArea);
    scales(picture);
    // Tracks go down before the bars, since a full-length track painted later would hide its bar.
    // They do not depend on ink or result, so an empty picture keeps its layout.
    for (int32_t i = 0; i < kGlyphSize; ++i) {
        fill(picture, columnBarSlot(i).full, kBarTrackColour);
        fill(picture, rowBarSlot(i).full, kBarTrackColour);
    }
    for (int32_t digit = 0; digit < int32_t(kOutputCount); ++digit) {
        fill(picture, scoreBarSlot(digit).full, kBarTrackColour);
        drawPixelText(picture, kDigitLabelLeft, kScoresTop + digit * kScoreRowHeight + 3, IntToStr(digit), clBlack, kTextScale);
    }
    // This one test stands for three: the box and the glyph are dereferenced on the strength of
    // it, so glyphSquare, inkBounds and createGlyph must agree on what an empty drawing is.
    const std::optional<TGlyphSquare> square = glyphSquare(ink);
    if (square) {
        cutOut(picture, ink, *square, *inkBounds(ink));
        glyphAndInputs(picture, *createGlyph(ink));
    }
    if (result) scores(picture, *result, decimalSeparator);
}

std::string explanationText(const TBitmap& ink, const std::optional<TRecognition>& result,
                            std::string_view decimalSeparator)
{
    const std::optional<TGlyphSquare> square = glyphSquare(ink);
    if (!square) return "何も描かれていません。";
    std::string text;
    if (result && result->digit) {
        text = IntToStr(*result->digit) + " と読みました。出力の高い順に ";
        std::array<int32_t, kOutputCount> order;
        std::iota(order.begin(), order.end(), 0);
        // Sorts digit numbers rather than scores, so each entry still says whose score it is.
        // Being stable, it puts the smaller digit first on a tie: 0.9 for 7, 0.1 for both 2 and 5
        // and less for the rest gives 7, 2, 5.
        std::stable_sort(order.begin(), order.end(),
                         [&](int32_t a, int32_t b) { return result->outputs[std::size_t(a)] > result->outputs[std::size_t(b)]; });
        for (std::size_t i = 0; i < 3; ++i)
            text += (i ? "、" : "") + memoLine(order[i], result->outputs[std::size_t(order[i])], decimalSeparator);
        text += "。";
    } else if (result) {
        text = kUnusableScoresCaption;
    }
    const std::string size = IntToStr(square->size);
    // Without a result `text` is still empty here, and this sentence stands alone.
    return text + "描いたものを " + size + " × " + size + " ピクセルの正方形で切り出し、" + IntToStr(kGlyphSize) + " × " +
           IntToStr(kGlyphSize) + " のグリフにしました。";
}
