// The real pen strokes' table: read as written, every malformed line refused
// with its number and what is wrong.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "RealStrokes.h"

namespace {

// Feeds small tables, built in memory from this header and a few rows, to readRealDigits and
// checks the digits or the error that comes back. The helper read passes a fixed file name along,
// which the reader puts at the start of its messages. Only the last test goes through a path, to
// see that a file that cannot be opened is named as well.
const std::string kHeader = "digit\tsource\twriter\tstrokes\n";

std::vector<TRealDigit> read(const std::string& text)
{
    std::istringstream in(text);
    return readRealDigits(in, "digits.tsv");
}

TEST(RealStrokesTest, ReadsDigitsWritersAndStrokesInMillimetres)
{
    // Coordinates are whole hundredths of a millimetre: 250,-5 becomes 2.5 and -0.05. Spaces part
    // the points and semicolons the strokes, so the first row holds strokes of three and two
    // points.
    const std::vector<TRealDigit> digits = read(kHeader + "7\tibm\tibm/w12\t0,0 250,-5 100,900;40,450 210,460\n" +
                                                "0\tsyn\tsyn/a-b\t5,5\n");
    ASSERT_EQ(digits.size(), 2u);
    EXPECT_EQ(digits[0].digit, 7);
    EXPECT_EQ(digits[0].source, "ibm");
    EXPECT_EQ(digits[0].writer, "ibm/w12");
    ASSERT_EQ(digits[0].strokes.size(), 2u);
    ASSERT_EQ(digits[0].strokes[0].size(), 3u);
    EXPECT_FLOAT_EQ(digits[0].strokes[0][1].x, 2.5f);
    EXPECT_FLOAT_EQ(digits[0].strokes[0][1].y, -0.05f);
    EXPECT_FLOAT_EQ(digits[0].strokes[1][1].x, 2.1f);
    EXPECT_FLOAT_EQ(digits[0].strokes[1][1].y, 4.6f);
    EXPECT_EQ(digits[1].digit, 0);
    ASSERT_EQ(digits[1].strokes.size(), 1u);
    EXPECT_EQ(digits[1].strokes[0].size(), 1u);
    EXPECT_TRUE(read(kHeader).empty()) << "a table of no digits is a table";
}

TEST(RealStrokesTest, RefusesAMalformedLineNamingItsNumberAndWhy)
{
    const std::string good = "1\taga\taga/x\t0,0 0,100\n";
    const struct {
        std::string text;
        const char* where;
        const char* why;
    } cases[] = {
        {"", "digits.tsv:1:", "header"},
        {"digit,source,writer,strokes\n" + good, "digits.tsv:1:", "header"},
        {kHeader + good + "1\taga\taga/x\n", "digits.tsv:3:", "3 fields"},
        {kHeader + "1\taga\taga/x\t0,0\textra\n", "digits.tsv:2:", "5 fields"},
        {kHeader + good + good + "a\taga\taga/x\t0,0\n", "digits.tsv:4:", "digit 'a'"},
        {kHeader + "10\taga\taga/x\t0,0\n", "digits.tsv:2:", "digit '10'"},
        {kHeader + "1\t\t/x\t0,0\n", "digits.tsv:2:", "no source"},
        {kHeader + "1\taga\tibm/x\t0,0\n", "digits.tsv:2:", "writer 'ibm/x'"},
        {kHeader + "1\taga\taga/\t0,0\n", "digits.tsv:2:", "writer 'aga/'"},
        {kHeader + "1\taga\taga/x\t\n", "digits.tsv:2:", "stroke 1 has no points"},
        {kHeader + "1\taga\taga/x\t0,0;;1,1\n", "digits.tsv:2:", "stroke 2 has no points"},
        {kHeader + "1\taga\taga/x\t0,0 1,2,3\n", "digits.tsv:2:", "'1,2,3' is not a point"},
        {kHeader + "1\taga\taga/x\t0,0 1.5,2\n", "digits.tsv:2:", "'1.5,2' is not a point"},
        {kHeader + "1\taga\taga/x\t0,0 x,2\n", "digits.tsv:2:", "'x,2' is not a point"},
        {kHeader + "1\taga\taga/x\t0,0  1,2\n", "digits.tsv:2:", "'' is not a point"},
        {kHeader + "1\taga\taga/x\t0,0 99999999999,2\n", "digits.tsv:2:", "is not a point"},
        {kHeader + "1\taga\taga/x\t0,0\r\n", "digits.tsv:2:", "'0,0\r' is not a point"},
    };
    for (const auto& c : cases) {
        try {
            read(c.text);
            // Reached only when nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "read: " << c.text;
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // The place must open the message, while the reason may stand anywhere in it, so the
            // wording around it can change freely.
            EXPECT_EQ(message.find(c.where), 0u) << message;
            EXPECT_NE(message.find(c.why), std::string::npos) << message;
        }
    }
}

TEST(RealStrokesTest, AFileThatCannotBeReadIsNamed)
{
    EXPECT_THROW(
        {
            try {
                readRealDigits(std::filesystem::path("no-such-folder/digits.tsv"));
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("no-such-folder/digits.tsv"), std::string::npos) << e.what();
                // Thrown on so that the outer EXPECT_THROW still sees it; swallowed here, the test
                // would fail for want of an exception.
                throw;
            }
        },
        std::runtime_error);
}

}  // namespace
