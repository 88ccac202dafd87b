// The rehearsal drawings: the same number of every digit, spread through the
// training drawings, every kind in every round, and too few drawings named.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Rehearsal.h"

namespace {

// count samples, digit i % 10 for the i-th, its first input telling i apart.
std::vector<TDrawing> numbered(std::size_t count, float kind)
{
    std::vector<TDrawing> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i].digit = static_cast<int32_t>(i % kOutputCount);
        samples[i].inputs[0] = float(i) / 4080;
        samples[i].inputs[1] = kind;
    }
    return samples;
}

TEST(RehearsalTest, PicksSpreadEvenlyThroughEachDigitsDrawings)
{
    const std::vector<TDrawing> picks = spreadPicks(numbered(400, 0), 4);  // 40 of each digit, 4 taken
    ASSERT_EQ(picks.size(), 40u);
    for (std::size_t digit = 0; digit < kOutputCount; ++digit)
        for (std::size_t k = 0; k < 4; ++k) {
            const TDrawing& s = picks[digit * 4 + k];
            EXPECT_EQ(std::size_t(s.digit), digit);
            // The digit's (10 k)-th drawing: number 10 * 10 k + digit.
            EXPECT_FLOAT_EQ(s.inputs[0] * 4080, float(100 * k + digit)) << digit << ", " << k;
        }
}

TEST(RehearsalTest, TooFewDrawingsOfADigitAreNamed)
{
    std::vector<TDrawing> samples = numbered(100, 0);  // ten of each digit
    samples.erase(samples.begin() + 7);               // now nine 7s
    EXPECT_EQ(spreadPicks(samples, 9).size(), 90u);
    try {
        spreadPicks(samples, 10);
        ADD_FAILURE() << "ten 7s picked from nine";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("9 drawings of 7"), std::string::npos) << e.what();
    }
}

TEST(RehearsalTest, EveryRoundHoldsEveryDigitOfEveryKind)
{
    const std::vector<std::vector<TDrawing>> kinds{spreadPicks(numbered(300, 0.25f), 3), spreadPicks(numbered(300, 0.5f), 3)};
    const std::vector<TDrawing> drawings = interleavedRehearsal(kinds, 3);
    ASSERT_EQ(drawings.size(), 60u);
    for (std::size_t round = 0; round < 3; ++round)
        for (std::size_t kind = 0; kind < 2; ++kind)
            for (std::size_t digit = 0; digit < kOutputCount; ++digit) {
                const TDrawing& d = drawings[(round * 2 + kind) * kOutputCount + digit];
                const TDrawing& picked = kinds[kind][digit * 3 + round];
                EXPECT_EQ(d.digit, int32_t(digit));
                EXPECT_EQ(d.inputs, picked.inputs) << "raw inputs, as drawn";
            }
}

}  // namespace
