// The shipped number_train.net reads held-out drawings of every handwriting
// style, drawn as a mouse draws them in the window, at least as well as
// measured when it was trained (less a little for safety), so a change that
// loses a style fails here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "StrokeModels.h"
#include "StyleDrawing.h"
#include "StyleReport.h"
#include "ZyxFann.h"

namespace {

// 1,240 drawings, 124 of each digit shared among its styles; the seed is not
// one that training draws from.
constexpr std::size_t kDrawings = 1240;
constexpr uint64_t kSeed = 2024;
// Measured 98.95 % overall, 87.80 % (36 of 41 hooked 6s; of the 20,000 test
// drawings it reads 96.55 %), 90.32 % (28 of 31 9s with the tail along the
// foot) and 93.55 % (29 of 31 9s with a curved tail) for the weakest styles,
// when number_train.net was made (docs/training.md); with 20 to 62 drawings
// of a style, one drawing moves its figure by 1.6 to 5 points, so the floor
// lets each style miss one more.
constexpr double kOverallFloor = 0.98;
constexpr double kStyleFloor = 0.80;

TEST(ShippedNetworkTest, ReadsHeldOutDrawingsOfEveryStyle)
{
    const std::vector<TStyleSample> samples = renderStyleSamples(kDrawings, kSeed);
    TZyxFann net(std::filesystem::path(std::getenv("ZORVIK_SOURCE_DIR")) / "number_train.net");
    ASSERT_TRUE(net.HasNetwork()) << net.LoadError();
    const TStyleScores scores = scoreStyles(net, samples);
    EXPECT_GE(scores.confusion.accuracy(), kOverallFloor) << styleText(scores);
    std::string weak;
    for (std::size_t m = 0; m < scores.models.size(); ++m)
        if (scores.models[m].accuracy() < kStyleFloor) weak += std::string("\n  ") + strokeModels()[m].name;
    EXPECT_TRUE(weak.empty()) << "styles under the floor:" << weak << "\n" << styleText(scores);
}

}  // namespace
