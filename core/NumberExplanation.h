#pragma once
// What the network saw in a number, as one picture the size of the digit's:
// on the left the drawing area with a box around each digit found and the
// digit read over it; on the right a card for each digit, left to right,
// with its 16 by 16 glyph, the digit read with its score, and its ten scores
// as rising bars over their labels, the winner in orange with a triangle
// under its label. And the picture in words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Bitmap.h"
#include "NumberReading.h"
#include "PictureParts.h"

// The drawing area, scaled to fit this square.
constexpr TRect kOverviewArea{8, 8, 232, 232};

// Cards, four to a row; digits beyond the last card are boxed in the drawing area only.
constexpr int32_t kCardsLeft = 248;
constexpr int32_t kCardWidth = 96;
constexpr int32_t kCardHeight = 112;
constexpr std::size_t kCardsPerRow = 4;
constexpr std::size_t kCardCount = 8;
constexpr int32_t kCardGlyphCell = 3;

TRect cardRect(std::size_t card);
// The glyph's 16 by 16 cells of kCardGlyphCell pixels.
TRect cardGlyphRect(std::size_t card);
// The card's bar for one of the ten scores.
TBarSlot cardScoreSlot(std::size_t card, int32_t digit);
// The triangle under the winning score's label.
TRect cardWinnerMarkRect(std::size_t card, int32_t digit);
// Where a box of ink bitmap pixels falls in the drawing area's picture, widened to whole pixels.
TRect overviewRect(const TBitmap& ink, const TRect& box);

void drawNumberExplanation(TBitmap& picture, const TBitmap& ink, const TNumberReading& reading,
                           std::string_view decimalSeparator);

// The number read, each digit with its score, and how the drawing was split.
std::string numberExplanationText(const TNumberReading& reading, std::string_view decimalSeparator);
