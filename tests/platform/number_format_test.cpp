#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "NumberFormat.h"

TEST(NumberFormat, IntToStrWritesPlainDecimal)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(7), "7");
    EXPECT_EQ(IntToStr(-42), "-42");
    EXPECT_EQ(IntToStr(INT32_MIN), "-2147483648");
}

TEST(NumberFormat, FormatFixedRoundsTheExactValueHalfAwayFromZero)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int decimals, width;
        const char* dot;
    } cases[] = {
        {0.95212f, 3, 5, "0.952"},
        {1.0, 3, 5, "1.000"},
        {0.0625, 3, 5, "0.063"},
        {-0.0625, 3, 5, "-0.063"},
        {0.0005, 3, 5, "0.001"},    // the double lies just above 0.0005
        {0.0015, 3, 5, "0.002"},    // the double lies just above 0.0015
        {0.0025, 3, 5, "0.003"},    // the double lies just above 0.0025
        {2.675, 2, 0, "2.67"},      // the double lies just below 2.675
        {-0.0004, 3, 5, "0.000"},
        {-0.0, 3, 5, "0.000"},
        {-0.25, 3, 5, "-0.250"},
        {12.5, 3, 5, "12.500"},
        {9.9996, 3, 5, "10.000"},
        {0.5, 0, 3, "  1"},
        {-2.5, 0, 0, "-3"},
        {123456789.0, 1, 14, "   123456789.0"},
        {1180591620717411303424.0, 2, 0, "1180591620717411303424.00"},  // 2^70, exact
        {std::nan(""), 3, 5, "  NAN"},
        {inf, 3, 5, "  INF"},
        {-inf, 3, 5, " -INF"},
        {-inf, 3, 2, "-INF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.width, "."), c.dot) << c.value;
        std::string comma = c.dot;
        if (const std::size_t point = comma.find('.'); point != std::string::npos) comma[point] = ',';
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.width, ","), comma) << c.value;
    }
}

TEST(NumberFormat, TinyDenormalsRoundToZero)
{
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::denorm_min(), 3, 0, "."), "0.000");
    EXPECT_EQ(FormatFixed(-std::numeric_limits<double>::denorm_min(), 3, 0, "."), "0.000");
}

#ifdef _WIN32

#include <windows.h>

// On Windows the separator is the user's regional setting, which wine takes
// from LC_ALL when it starts: the Windows test run runs this program as an
// American and as a German user.
TEST(LocaleSeparator, IsTheUsersRegionalSetting)
{
    wchar_t user[LOCALE_NAME_MAX_LENGTH];
    ASSERT_GT(GetUserDefaultLocaleName(user, LOCALE_NAME_MAX_LENGTH), 0);
    const std::wstring name = user;
    if (name == L"en-US") EXPECT_EQ(LocaleDecimalSeparator(), ".");
    else if (name == L"de-DE") EXPECT_EQ(LocaleDecimalSeparator(), ",");
    else GTEST_SKIP() << "no separator known for this user's locale";
}

#else

class LocaleSeparator : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (FSaved != nullptr) uselocale(FSaved);
        if (FLocale != nullptr) freelocale(FLocale);
    }
    // Switches this thread to `name`; false when the machine lacks it.
    bool use(const char* name)
    {
        FLocale = newlocale(LC_ALL_MASK, name, nullptr);
        if (FLocale == nullptr) return false;
        FSaved = uselocale(FLocale);
        return true;
    }

private:
    locale_t FLocale = nullptr;
    locale_t FSaved = nullptr;
};

TEST_F(LocaleSeparator, FollowsTheCurrentLocale)
{
    ASSERT_TRUE(use("C"));
    EXPECT_EQ(LocaleDecimalSeparator(), ".");
}

TEST_F(LocaleSeparator, IsACommaInGerman)
{
    if (!use("de_DE.UTF-8")) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    EXPECT_EQ(LocaleDecimalSeparator(), ",");
}

#endif
