#pragma once
// What the network saw, as one picture, left to right: the square cut out of
// the drawing area with the drawing's bounding box marked, the 16 by 16 glyph
// with its 16 column values as bars under it and its 16 row values as bars
// beside it, and the ten scores as labelled bars with the winner marked. The
// window, zorvik-recognize --explain and the page all draw it here, so they
// show the very same pixels; and the words a screen reader says for it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Bitmap.h"
#include "PictureParts.h"
#include "Recognition.h"

constexpr int32_t kExplainWidth = 640;
constexpr int32_t kExplainHeight = 240;

// Where the parts lie in the picture.
constexpr TRect kCutOutArea{8, 8, 168, 168};
constexpr int32_t kGlyphCellSide = 10;
constexpr TRect kGlyphArea{192, 8, 192 + kGlyphSize * kGlyphCellSide, 8 + kGlyphSize * kGlyphCellSide};

// The cell that shows glyph pixel (column, row), in the glyph's own grey.
constexpr TRect glyphCellRect(int32_t column, int32_t row)
{
    return {kGlyphArea.Left + column * kGlyphCellSide, kGlyphArea.Top + row * kGlyphCellSide,
            kGlyphArea.Left + (column + 1) * kGlyphCellSide, kGlyphArea.Top + (row + 1) * kGlyphCellSide};
}

// Input i (0 to 15): glyph column i, a vertical bar under the glyph.
TBarSlot columnBarSlot(int32_t column);
// Input 16 + row: glyph row `row`, a horizontal bar beside the glyph.
TBarSlot rowBarSlot(int32_t row);
// The digit's score, a horizontal bar after its label.
TBarSlot scoreBarSlot(int32_t digit);
// Where the winner's mark, a black triangle before its label, is drawn.
TRect winnerMarkRect(int32_t digit);

// The colours: the program's blue and orange, told apart without red and green.
constexpr TColor kBarColour = clBlue;
constexpr TColor kWinnerColour = clOrange;
constexpr TColor kInkBoxColour = clOrange;
// Each bar's whole length from 0 to 1, drawn under it in a pale grey.
constexpr TColor kBarTrackColour = 0xE8E8E8;

// The picture for the ink bitmap and what "認証" read from it: `result` is
// nothing when nothing is drawn or no network read it. Without a result no
// score bar is drawn; without a digit in it no winner is marked. Scores are
// written with the decimal separator given, as the memo writes them.
void drawExplanation(TBitmap& picture, const TBitmap& ink, const std::optional<TRecognition>& result,
                     std::string_view decimalSeparator);

// The picture in words: the digit read, the three highest scores and the
// size of the square the glyph was cut from.
std::string explanationText(const TBitmap& ink, const std::optional<TRecognition>& result,
                            std::string_view decimalSeparator);
