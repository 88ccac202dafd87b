// The shipped number_train.net reads real pen strokes of writers it was never
// trained on, drawn as a user draws them in the window, at least as well as
// measured when it was trained (less a little for safety).
#include <gtest/gtest.h>

#include <cstdlib>

#include "RealReport.h"
#include "ZyxFann.h"

namespace {

// 400 digits, 40 of each, of held-out writers (UNIPEN, CC BY 4.0; see
// tests/data/README.md); the seed is not one that training draws from.
constexpr uint64_t kSeed = 2024;
// Measured 96.50 % (386 of 400) when number_train.net was made (docs/training.md).
constexpr double kFloor = 0.91;

TEST(ShippedNetworkTest, ReadsRealStrokesOfWritersItNeverSaw)
{
    const std::filesystem::path root = std::getenv("ZORVIK_SOURCE_DIR");
    const std::vector<TRealDigit> digits = readRealDigits(root / "tests/data/unipen-heldout.tsv");
    const std::vector<TRealSample> samples = renderRealSamples(digits, 1, false, kSeed);
    ASSERT_EQ(samples.size(), 400u);
    TZyxFann net(root / "number_train.net");
    ASSERT_TRUE(net.HasNetwork()) << net.LoadError();
    const TRealScores scores = scoreReal(net, samples, digits);
    EXPECT_GE(scores.confusion.accuracy(), kFloor) << realText(scores);
}

}  // namespace
