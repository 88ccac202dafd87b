#pragma once
// From the ink bitmap to the verdict: the 16 by 16 glyph, its 32 inputs,
// their scores (TReader), the memo's ten lines and the label's caption. The
// window's "認証" and zorvik-recognize both run recognise().
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "Bitmap.h"
#include "Drawing.h"
#include "Reader.h"

class TZyxFann;

constexpr int32_t kGlyphSize = 16;

// The square that the glyph is cut from, in the coordinates of the ink bitmap
// padded with one bitmap size of white on every side (ink pixel (x, y) lies at
// (x + width, y + height)): left, top and side.
struct TGlyphSquare {
    int32_t l = 0;
    int32_t t = 0;
    int32_t size = 0;
    friend bool operator==(const TGlyphSquare&, const TGlyphSquare&) = default;
};

// The ink's bounding box in ink bitmap pixels; nothing when there is no ink.
std::optional<TRect> inkBounds(const TBitmap& bmp);

// The square around the ink's bounding box, centred on it; nothing when the
// ink bitmap holds no ink (a pixel is ink when its blue byte is not 255).
std::optional<TGlyphSquare> glyphSquare(const TBitmap& bmp);

// The glyph square reduced to 16 by 16 pixels; nullptr when nothing is drawn.
std::unique_ptr<TBitmap> createGlyph(const TBitmap& bmp);

// The glyph's 16 column whitenesses, then its 16 row whitenesses, each 0 to 1.
void createInputs(const TBitmap& bm, std::span<float> inp);

// createGlyph then createInputs; nothing when nothing is drawn.
std::optional<TInputs> inkInputs(const TBitmap& bmp);

// The digit with the strictly largest output; 0 when none is above 0.
int32_t winningDigit(std::span<const float> outputs);

// One memo line, "%1.1d : %5.3f" with the given decimal separator.
std::string memoLine(int32_t digit, float output, std::string_view decimalSeparator);

// The label's caption for a digit, or for the digits of a number.
std::string verdictCaption(int32_t digit);
std::string verdictCaption(std::string_view drawn);

// The label's caption when an output is not a finite number: no digit can be
// named from such scores.
inline constexpr char kUnusableScoresCaption[] = "出力が数値でなく、判定できません。";

// Whether every output is a finite number, so that the largest names a digit.
bool scoresUsable(std::span<const float> outputs);

struct TRecognition {
    TOutputs outputs{};
    std::array<std::string, kOutputCount> memoLines;
    // The digit read; none when the scores are not usable.
    std::optional<int32_t> digit;
    std::string caption;
};

// Why the network cannot read digits (it needs kInputCount inputs and at
// least kOutputCount outputs); empty when it can.
std::string recognitionNetworkFault(TZyxFann& net);

// The whole "認証" command on an ink bitmap; nothing when nothing is drawn.
std::optional<TRecognition> recognise(const TBitmap& bmp, const TReader& reader, std::string_view decimalSeparator);
