// The numbers font: characters where they belong, scaled whole, clipped, and
// a box for what it lacks.
#include <gtest/gtest.h>

#include "Bitmap.h"
#include "Picture.h"
#include "PixelFont.h"

TEST(PixelFont, DrawsEachCharacterOnItsAdvance)
{
    TBitmap bitmap;
    resetWhite(bitmap, 13, 9);
    const TRect drawn = drawPixelText(bitmap, 1, 1, "1,", clBlack, 1);
    EXPECT_EQ(drawn, (TRect{1, 1, 12, 8}));
    EXPECT_EQ(pictureOf(bitmap), (Picture{
                                     ".............",
                                     "...#.........",
                                     "..##.........",
                                     "...#.........",
                                     "...#.........",
                                     "...#....##...",
                                     "...#.....#...",
                                     "..###...#....",
                                     ".............",
                                 }));
}

TEST(PixelFont, ScalesEveryPixelToASquare)
{
    TBitmap bitmap;
    resetWhite(bitmap, 10, 14);
    drawPixelText(bitmap, 0, 0, "-", clBlue, 2);
    const Picture mask = maskOf(bitmap, clBlue);
    for (int32_t y = 0; y < 14; ++y) EXPECT_EQ(mask[std::size_t(y)], y == 6 || y == 7 ? "##########" : "..........") << y;
}

TEST(PixelFont, ShowsACharacterItLacksAsABoxWhateverItsLength)
{
    // The Arabic decimal separator is two bytes of UTF-8; a lone continuation byte is one broken character.
    for (const char* text : {"\xD9\xAB", "?", "\x80"}) {
        TBitmap bitmap;
        resetWhite(bitmap, 7, 9);
        drawPixelText(bitmap, 1, 1, text, clBlack, 1);
        EXPECT_EQ(pictureOf(bitmap), (Picture{".......", ".#####.", ".#...#.", ".#...#.", ".#...#.", ".#...#.", ".#...#.",
                                              ".#####.", "......."}))
            << text;
        EXPECT_EQ(pixelTextWidth(text, 1), kPixelFontWidth) << text;
    }
}

TEST(PixelFont, MeasuresTextWithoutTheGapAfterItsLastCharacter)
{
    EXPECT_EQ(pixelTextWidth("", 2), 0);
    EXPECT_EQ(pixelTextWidth("0", 1), 5);
    EXPECT_EQ(pixelTextWidth("0.952", 2), 58);
    EXPECT_EQ(pixelTextWidth("300 × 300", 1), 53);  // "×" is two bytes and one character
}

TEST(PixelFont, ClipsToTheBitmap)
{
    TBitmap bitmap;
    resetWhite(bitmap, 4, 4);
    drawPixelText(bitmap, -3, -2, "8", clBlack, 1);
    EXPECT_EQ(pictureOf(bitmap), (Picture{".#..", "#...", ".#..", ".#.."}));
    drawPixelText(bitmap, 100, 100, "8", clBlack, 3);  // wholly outside: nothing, and no fault
    EXPECT_EQ(pictureOf(bitmap), (Picture{".#..", "#...", ".#..", ".#.."}));
}
