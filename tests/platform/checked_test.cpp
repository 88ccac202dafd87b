/*
 * Drives the checked arithmetic, conversion and indexing helpers just past their limits, where
 * each must throw its own exception type with a fixed message, and then onto the limits, where
 * they must succeed.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "Checked.h"

TEST(Checked, OverflowRaisesWithItsMessage)
{
    const std::function<int32_t()> overflowing[] = {
        [] { return checkedAdd(INT32_MAX, 1); },
        [] { return checkedSub(INT32_MIN, 1); },
        [] { return checkedMul(65536, 32768); },
    };
    for (const auto& f : overflowing) {
        try {
            f();
            ADD_FAILURE() << "no overflow raised";
        } catch (const EIntOverflow& e) {
            EXPECT_STREQ(e.what(), "整数のオーバーフロー");
        }
    }
    EXPECT_EQ(checkedAdd(INT32_MAX - 1, 1), INT32_MAX);
    // The magnitude 2^31 is one too many for a positive int32_t, as in the throwing case above,
    // but its negative is exactly INT32_MIN.
    EXPECT_EQ(checkedMul(-65536, 32768), INT32_MIN);
}

TEST(Checked, OutOfRangeRaisesWithItsMessage)
{
    std::array<int, 3> values{};
    const std::function<void()> outside[] = {
        [] { truncToInt32(2147483648.0); },
        [] { truncToInt32(-2147483649.0); },
        [] { truncToInt32(std::nan("")); },
        [&] { checkedAt(std::span<int>(values), 3); },
    };
    for (const auto& f : outside) {
        try {
            f();
            ADD_FAILURE() << "no range error raised";
        } catch (const ERangeError& e) {
            EXPECT_STREQ(e.what(), "範囲チェックエラー");
        }
    }
    // The fraction is dropped before the range counts: -2147483648.9 truncates towards zero to
    // INT32_MIN and is accepted, although it lies below it.
    EXPECT_EQ(truncToInt32(-2147483648.9), INT32_MIN);
    EXPECT_EQ(truncToInt32(-1.9), -1);
}
