// The shipped number_train.net reads 1,000 held-out MNIST test digits, drawn
// as a user draws them in the window, at least as well as measured when it was
// trained (less a point or two for safety).
#include <gtest/gtest.h>

#include <cstdlib>

#include "Evaluation.h"
#include "Idx.h"
#include "MnistDrawing.h"
#include "ZyxFann.h"

namespace {

// Measured 96.00 % (960 of 1,000) when number_train.net was made
// (docs/training.md); the floor leaves a point and a half, as before.
constexpr double kFloor = 0.945;

TEST(ShippedNetworkTest, ReadsHeldOutDigitsDrawnAsAUserDraws)
{
    const std::filesystem::path root = std::getenv("ZORVIK_SOURCE_DIR");
    const TIdxImages images = readIdxImages(root / "tests/data/t1000-images-idx3-ubyte");
    const std::vector<uint8_t> labels = readIdxLabels(root / "tests/data/t1000-labels-idx1-ubyte");
    std::vector<int32_t> all(std::size_t(images.count));
    for (int32_t i = 0; i < images.count; ++i) all[std::size_t(i)] = i;
    const std::vector<TDrawing> samples = renderMnistSamples({&images, labels, all, 1, false, 2024});
    ASSERT_EQ(samples.size(), 1000u);

    TZyxFann net(root / "number_train.net");
    ASSERT_TRUE(net.HasNetwork()) << net.LoadError();
    ASSERT_EQ(net.GetLayerArray().front(), kInputCount);
    ASSERT_EQ(net.GetLayerArray().back(), kOutputCount);
    const TConfusion confusion = evaluate(net, samples);
    EXPECT_GE(confusion.accuracy(), kFloor);
}

}  // namespace
