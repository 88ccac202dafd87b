/*
 * Text is decoded from UTF-8 one character at a time, each character is looked up in a table of
 * glyphs drawn as strings, and each inked cell is filled as a square through the canvas. Measuring
 * and drawing share the same decoder, so the width reported always matches the advances drawn,
 * malformed bytes included.
 */
#include "PixelFont.h"

#include <array>

#include "Bitmap.h"

namespace {

struct TPixelGlyph {
    char32_t code;
    // Each string must hold kPixelFontWidth characters, because drawing indexes them up to that
    // width without checking their length.
    std::array<const char*, kPixelFontHeight> rows;  // '#' for ink
};

constexpr TPixelGlyph kGlyphs[] = {
    {U' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    {U'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {U'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {U'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {U'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {U'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {U'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {U'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {U'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {U'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {U'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {U'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {U',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {U'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {U'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {U'×', {".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "....."}},
    {U'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {U'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {U'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {U'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
};

// Its code is never compared; glyphOf falls back to this box when the table has no match, as for
// the 0 that stands for a malformed byte.
constexpr TPixelGlyph kMissing{0, {"#####", "#...#", "#...#", "#...#", "#...#", "#...#", "#####"}};

const TPixelGlyph& glyphOf(char32_t code)
{
    for (const TPixelGlyph& glyph : kGlyphs)
        if (glyph.code == code) return glyph;
    return kMissing;
}

// Calls `each` with every character of the UTF-8 text; a byte that starts no
// well-formed character is taken as one character the font lacks.
template <typename F>
void forEachCharacter(std::string_view text, F each)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0 means one byte, 110 two, 1110 three, 11110
        // four. Anything else, such as a stray continuation byte, gives 0.
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // The mask keeps the lead byte's payload. For "×", bytes C3 97, it is 0x1F and leaves 3;
        // the loop then forms (3 << 6) | 0x17 = 0xD7.
        char32_t code = length == 1 ? lead : length == 0 ? 0 : lead & (0x7F >> length);
        // Tested before the loop, so a character cut off by the end of the text is not read beyond
        // it.
        bool wellFormed = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; wellFormed && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            wellFormed = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        each(wellFormed ? code : char32_t{0});
        // After a malformed start only one byte is skipped, so the next can begin a character: C3
        // followed by "A" shows a box, then the A.
        i += wellFormed ? length : 1;
    }
}

}  // namespace

int32_t pixelTextWidth(std::string_view text, int32_t scale)
{
    int32_t characters = 0;
    forEachCharacter(text, [&](char32_t) { ++characters; });
    // Three characters at scale 2 take (3 * 6 - 1) * 2 = 34 pixels. Empty text needs its own case,
    // or the width would be negative.
    return characters == 0 ? 0 : (characters * kPixelFontAdvance - 1) * scale;
}

TRect drawPixelText(TBitmap& bitmap, int32_t x, int32_t y, std::string_view text, TColor color, int32_t scale)
{
    TCanvas& canvas = bitmap.Canvas();
    // The brush belongs to the bitmap's canvas, so the caller's is put back after drawing.
    const TBrush saved = canvas.Brush;
    canvas.Brush = {TBrushStyle::bsSolid, color};
    int32_t left = x;
    forEachCharacter(text, [&](char32_t code) {
        const TPixelGlyph& glyph = glyphOf(code);
        for (int32_t row = 0; row < kPixelFontHeight; ++row)
            for (int32_t column = 0; column < kPixelFontWidth; ++column)
                if (glyph.rows[std::size_t(row)][column] == '#')
                    canvas.FillRect({left + column * scale, y + row * scale, left + (column + 1) * scale, y + (row + 1) * scale});
        left += kPixelFontAdvance * scale;
    });
    canvas.Brush = saved;
    return {x, y, x + pixelTextWidth(text, scale), y + kPixelFontHeight * scale};
}
