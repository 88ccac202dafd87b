// The drawing lists kept as text: exact round trips, and every bad line
// refused with its number and the reason.
#include <gtest/gtest.h>

#include "DrawingList.h"
#include "ZyxFannErrors.h"

namespace {

// Sums step by 127 from firstSum, wrapping modulo 4081, so each input is a whole number of
// 4080ths: firstSum 4080 gives 4080, 126, 253.
TDrawing drawingWith(int32_t digit, int32_t firstSum)
{
    TDrawing d{digit, {}};
    for (std::size_t i = 0; i < kInputCount; ++i)
        d.inputs[i] = static_cast<float>(static_cast<double>((firstSum + 127 * int32_t(i)) % (kInputScale + 1)) / kInputScale);
    return d;
}

// The count is the caller's, so a line can be made one input short or one too many; 32 is the
// right number.
std::string line(const std::string& digit, int count, const std::string& value = "4080")
{
    std::string text = digit;
    for (int i = 0; i < count; ++i) text += "\t" + value;
    return text + "\n";
}

TEST(DrawingList, KeepsDigitsAndInputsExactly)
{
    const std::vector<TDrawing> drawings = {drawingWith(7, 0), drawingWith(0, 4080), drawingWith(9, 1)};
    const std::string text = formatDrawings(kTaughtHeader, drawings);
    EXPECT_TRUE(text.starts_with("zorvik-taught 1\n7\t0\t127\t"));
    // Equality here is exact, with no tolerance, so writing and reading must restore the same
    // floats.
    EXPECT_EQ(parseDrawings(kTaughtHeader, text), drawings);
    // Windows editors end lines in CRLF; the file means the same.
    std::string crlf;
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_EQ(parseDrawings(kTaughtHeader, crlf), drawings);
    // A header alone is a valid list of no drawings, while wholly empty text is refused below.
    EXPECT_TRUE(parseDrawings(kTaughtHeader, "zorvik-taught 1\n").empty());
    // An editor's byte-order mark before the header and blank lines at the end mean the same too.
    EXPECT_EQ(parseDrawings(kTaughtHeader, "\xEF\xBB\xBF" + text + "\n\r\n\n"), drawings);
}

TEST(DrawingList, AnInputNoGlyphGivesIsNotWritten)
{
    TDrawing d = drawingWith(3, 5);
    // 0.1234 × 4080 is about 503.5, between two sums.
    d.inputs[4] = 0.1234f;  // not a whole number of 4080ths
    EXPECT_THROW(formatDrawings(kTaughtHeader, {&d, 1}), Exception);
    // Rebuilding d restores valid inputs, so only the digit 10 can cause this refusal.
    d = drawingWith(10, 5);
    EXPECT_THROW(formatDrawings(kTaughtHeader, {&d, 1}), Exception);
}

TEST(DrawingList, BadLinesAreNamedWithTheirNumber)
{
    const std::string good = line("1", 32);
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"empty file", "", "1 行目: 空のファイル"},
        {"other header", "zorvik-rehearsal 1\n" + good, "1 行目: 「zorvik-taught 1」で始まる"},
        {"digit out of range", "zorvik-taught 1\n" + good + line("12", 32), "3 行目: 数字は 0 から 9"},
        {"digit not a number", "zorvik-taught 1\n" + line("x", 32), "2 行目: 数字は"},
        {"one input short", "zorvik-taught 1\n" + line("1", 31), "2 行目: 入力が足りません"},
        {"one input too many", "zorvik-taught 1\n" + line("1", 33), "2 行目: 項目が多すぎます"},
        {"input too large", "zorvik-taught 1\n" + line("1", 32, "4081"), "2 行目: 1 番目の入力は 0 から 4080"},
        {"negative input", "zorvik-taught 1\n" + line("1", 32, "-1"), "2 行目: 1 番目の入力"},
        {"decimal input", "zorvik-taught 1\n" + line("1", 32, "0.5"), "2 行目: 1 番目の入力"},
        {"blank line", "zorvik-taught 1\n" + good + "\n" + good, "3 行目: 数字は"},
        {"spaces for tabs", "zorvik-taught 1\n1 2 3\n", "2 行目: 数字は"},
        {"a long field, quoted short", "zorvik-taught 1\n1\t" + std::string(100000, '5') + "\n",
         "2 行目: 1 番目の入力は 0 から 4080 の整数です: 「555555555555555555555555…」（100000 バイト）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseDrawings(kTaughtHeader, c.text);
            ADD_FAILURE() << "accepted";
        } catch (const EFileMalformed& e) {
            // The expected message is a fragment to be found anywhere in the text. Another
            // exception type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // Size is in bytes, so even the 100000-byte field must be shortened when quoted.
            EXPECT_LT(std::string(e.what()).size(), 300u);
        }
    }
}

}  // namespace
