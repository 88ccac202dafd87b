/*
 * Shows how a drawing of several digits was read: the whole ink with each digit boxed and
 * labelled, then small cards with a digit's glyph and ten scores. Boxes, digits and scores come
 * from the reading, while the glyphs are cut from the ink by splitDigits and digitAlone. The two
 * are paired by index, so the ink must be the very one the reading was made from.
 * numberExplanationText words the reading without needing the ink.
 */
#include "NumberExplanation.h"

#include <algorithm>
#include <vector>

#include "Explanation.h"
#include "Halftone.h"
#include "NumberSplit.h"
#include "NumberFormat.h"
#include "PixelFont.h"

namespace {

// Inside a card, from the top: the glyph with the digit read beside it, the
// winning score, the ten bars, their labels and the winner's mark.
constexpr int32_t kCardDigitScale = 4;
constexpr int32_t kCardScoreTop = 57;
constexpr int32_t kCardBarsTop = 72;
constexpr int32_t kCardBarLength = 22;
constexpr int32_t kCardBarWidth = 8;
constexpr int32_t kCardBarPitch = 9;
constexpr int32_t kCardBarsLeft = 3;
// The lower rows follow from the bars: 72 + 22 + 2 puts the labels at 96, and the mark lies two
// pixels under them.
constexpr int32_t kCardLabelTop = kCardBarsTop + kCardBarLength + 2;
constexpr int32_t kCardMarkTop = kCardLabelTop + kPixelFontHeight + 2;

// A square of the longer side takes in the whole ink: 300 by 200 gives 300, its lower 100 rows
// lying beyond the ink. The 1 keeps the side above zero for an empty bitmap. overview and
// overviewRect must share this side, or the boxes would miss their strokes.
int32_t overviewSide(const TBitmap& ink) { return std::max({ink.Width(), ink.Height(), 1}); }

void overview(TBitmap& picture, const TBitmap& ink)
{
    const int32_t side = overviewSide(ink);
    TBitmap scaled(kOverviewArea.Right - kOverviewArea.Left, kOverviewArea.Bottom - kOverviewArea.Top);
    stretchHalftone(scaled, ink, 0, 0, side, side);
    picture.Canvas().Draw(kOverviewArea.Left, kOverviewArea.Top, scaled);
}

// The digit read over its box, or under it when the box touches the top.
void boxLabel(TBitmap& picture, const TRect& box, const std::string& text)
{
    const int32_t height = kPixelFontHeight * kTextScale;
    // The white patch is height + 2 tall, so starting height + 3 above the box leaves one pixel
    // between them.
    const int32_t top = box.Top - height - 3 >= kOverviewArea.Top ? box.Top - height - 3 : box.Bottom + 2;
    const int32_t width = pixelTextWidth(text, kTextScale);
    // Keeps the patch inside the overview when a box lies near its right edge. std::clamp needs a
    // lower bound no greater than the upper, so the text must fit the overview's width.
    const int32_t left = std::clamp(box.Left, kOverviewArea.Left, kOverviewArea.Right - width - 2);
    fill(picture, {left, top, left + width + 2, top + height + 2}, clWhite);
    drawPixelText(picture, left + 1, top + 1, text, clBlack, kTextScale);
}

void card(TBitmap& picture, std::size_t index, const TNumberDigit& digit, const TBitmap& glyph,
          std::string_view decimalSeparator)
{
    const TRect c = cardRect(index);
    outline(picture, c, clGuide);
    const TRect g = cardGlyphRect(index);
    glyphCells(picture, glyph, g.Left, g.Top, kCardGlyphCell);
    frame(picture, g);
    const TRecognition& r = digit.recognition;
    for (int32_t d = 0; d < int32_t(kOutputCount); ++d) {
        const TBarSlot slot = cardScoreSlot(index, d);
        fill(picture, slot.full, kBarTrackColour);
        bar(picture, slot, r.outputs[std::size_t(d)], r.digit == d ? kWinnerColour : kBarColour);
        drawPixelText(picture, slot.full.Left + (kCardBarWidth - kPixelFontWidth + 1) / 2, c.Top + kCardLabelTop, IntToStr(d),
                      clBlack, 1);
    }
    // Without a digit the card keeps its glyph and bars but has no winner to name, score or mark.
    if (!r.digit) return;
    drawPixelText(picture, g.Right + 10, g.Top + 8, IntToStr(*r.digit), clBlack, kCardDigitScale);
    centredText(picture, (c.Left + c.Right) / 2, c.Top + kCardScoreTop,
                FormatFixed(r.outputs[std::size_t(*r.digit)], 3, 0, decimalSeparator));
    triangleMark(picture, cardWinnerMarkRect(index, *r.digit), true);
}

}  // namespace

TRect cardRect(std::size_t card)
{
    // Cards fill a row from left to right before the next one starts; the two pixels taken off
    // each side length below leave a gap between them.
    const int32_t left = kCardsLeft + int32_t(card % kCardsPerRow) * kCardWidth;
    const int32_t top = kOverviewArea.Top + int32_t(card / kCardsPerRow) * kCardHeight;
    return {left, top, left + kCardWidth - 2, top + kCardHeight - 2};
}

TRect cardGlyphRect(std::size_t card)
{
    const TRect c = cardRect(card);
    const int32_t side = kGlyphSize * kCardGlyphCell;
    return {c.Left + 4, c.Top + 4, c.Left + 4 + side, c.Top + 4 + side};
}

TBarSlot cardScoreSlot(std::size_t card, int32_t digit)
{
    const TRect c = cardRect(card);
    // A pitch of 9 for bars 8 wide leaves one pixel between them: digit 9 starts at 3 + 9 × 9 = 84
    // and ends at 92.
    const int32_t left = c.Left + kCardBarsLeft + digit * kCardBarPitch;
    return {{left, c.Top + kCardBarsTop, left + kCardBarWidth, c.Top + kCardBarsTop + kCardBarLength}, true, true};
}

TRect cardWinnerMarkRect(std::size_t card, int32_t digit)
{
    const TRect slot = cardScoreSlot(card, digit).full;
    const int32_t top = cardRect(card).Top + kCardMarkTop;
    return {slot.Left + 1, top, slot.Left + kCardBarWidth - 1, top + 4};
}

TRect overviewRect(const TBitmap& ink, const TRect& box) { return scaledInkBox(box, 0, 0, overviewSide(ink), kOverviewArea); }

void drawNumberExplanation(TBitmap& picture, const TBitmap& ink, const TNumberReading& reading,
                           std::string_view decimalSeparator)
{
    picture.SetSize(kExplainWidth, kExplainHeight);
    fill(picture, picture.Bounds(), clWhite);
    overview(picture, ink);
    frame(picture, kOverviewArea);
    for (std::size_t i = 0; i < reading.digits.size(); ++i) {
        const TNumberDigit& digit = reading.digits[i];
        const TRect box = overviewRect(ink, digit.box);
        outline(picture, box, kInkBoxColour);
        boxLabel(picture, box, digit.recognition.digit ? IntToStr(*digit.recognition.digit) : "?");
    }
    const std::vector<TDigitInk> digits = splitDigits(ink);
    TBitmap alone;
    // Every digit gets its box above, but cards stop at kCardCount, and at the shorter of the two
    // lists because i indexes both.
    for (std::size_t i = 0; i < std::min({reading.digits.size(), digits.size(), kCardCount}); ++i) {
        digitAlone(ink, digits, i, alone);
        card(picture, i, reading.digits[i], *createGlyph(alone), decimalSeparator);
    }
}

std::string numberExplanationText(const TNumberReading& reading, std::string_view decimalSeparator)
{
    if (reading.digits.empty()) return "何も描かれていません。";
    std::string text = reading.number + " と読みました。";
    const std::vector<std::string> lines = numberMemoLines(reading, decimalSeparator);
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "、" : "") + lines[i];
    // Counts the digits read, which can be more than the cards drawn.
    return text + "。描いたものを " + IntToStr(int32_t(reading.digits.size())) + " つの数字に分け、それぞれを " +
           IntToStr(kGlyphSize) + " × " + IntToStr(kGlyphSize) + " のグリフにして読みました。";
}
