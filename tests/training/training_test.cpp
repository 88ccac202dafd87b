// Training through the wrapper: the same seed makes the same network, and the
// network it returns reads raw inputs as well as training read standardised ones.
#include <gtest/gtest.h>

#include <set>

#include "Evaluation.h"
#include "Random.h"
#include "Training.h"
#include "ZyxFann.h"

namespace {

// Ten classes around prototypes crowded into 0.6..1.0, as the real inputs are.
std::vector<TDrawing> clusters(std::size_t count, uint64_t seed)
{
    // The prototypes' seed is fixed, so every call has the same ten centres; only the noise
    // follows the caller's seed. Training and validation sets from different seeds are therefore
    // different samples of the same classes.
    TRandom prototypes(42);
    std::array<TInputs, kOutputCount> centre;
    for (TInputs& c : centre)
        for (float& v : c) v = prototypes.uniform(0.7f, 0.9f);
    TRandom random(seed);
    std::vector<TDrawing> samples(count);
    for (std::size_t n = 0; n < count; ++n) {
        samples[n].digit = int32_t(n % kOutputCount);
        // Centres lie in 0.7 to 0.9 and the noise adds at most 0.05 either way, so inputs stay
        // within 0.65 to 0.95.
        for (std::size_t i = 0; i < kInputCount; ++i)
            samples[n].inputs[i] = centre[n % kOutputCount][i] + random.uniform(-0.05f, 0.05f);
    }
    return samples;
}

// Keeps the order of the connections, so two networks of the same layers can be compared weight by
// weight, exactly.
std::vector<float> weightsOf(const TZyxFann& net)
{
    std::vector<float> w;
    for (const TFann_Connection& c : net.GetConnectionArray()) w.push_back(c.weight);
    return w;
}

TTrainOptions smallNetwork()
{
    TTrainOptions options;
    options.hidden = {16};
    options.epochs = 4;
    options.seed = 11;
    return options;
}

TEST(TrainingTest, LearnsCrowdedInputsAndTakesThemRaw)
{
    const std::vector<TDrawing> train = clusters(600, 1), validation = clusters(200, 2);
    double best = 0;
    // Each report overwrites best, so it ends as the last one's figure. With 200 validation digits
    // one is worth 0.005, so the tolerance of 0.011 below lets the returned network differ by two
    // digits.
    const auto net = trainNetwork(train, validation, smallNetwork(), [&](const TTrainStatus& s) { best = s.bestAccuracy; });
    EXPECT_GT(best, 0.9);
    EXPECT_EQ(net->GetLayerArray(), (std::vector<uint32_t>{kInputCount, 16, kOutputCount}));
    // The validation digits as the window gives them, unstandardised.
    EXPECT_NEAR(evaluate(*net, validation).accuracy(), best, 0.011);
}

TEST(TrainingTest, SameSeedSameNetwork)
{
    const std::vector<TDrawing> train = clusters(300, 3), validation = clusters(100, 4);
    // Trains from scratch on each call with nothing but the seed changed.
    const auto weights = [&](uint64_t seed) {
        TTrainOptions options = smallNetwork();
        options.seed = seed;
        return weightsOf(*trainNetwork(train, validation, options));
    };
    const std::vector<float> first = weights(5);
    EXPECT_EQ(weights(5), first);
    // Guards the check above, which would also pass if the seed were ignored.
    EXPECT_NE(weights(6), first);
}

TEST(TrainingTest, JoinsNetworksTheSameOnAnyNumberOfThreads)
{
    const std::vector<TDrawing> samples = clusters(600, 5), validation = clusters(200, 7);
    // A set, since a network may report more than once; at the end it must hold the numbers of
    // both, 0 and 1.
    std::set<std::size_t> heard;
    const auto train = [&](unsigned jobs) {
        return trainJoinedNetwork(samples, 2, validation, smallNetwork(),
                                  [&](std::size_t n, const TTrainStatus&) { heard.insert(n); }, jobs);
    };
    const auto net = train(2);
    // The two networks' hidden layers of 16 stand side by side in the joined one, which makes 32,
    // while inputs and outputs are shared.
    EXPECT_EQ(net->GetLayerArray(), (std::vector<uint32_t>{kInputCount, 32, kOutputCount}));
    EXPECT_GT(evaluate(*net, validation).accuracy(), 0.9);
    EXPECT_EQ(heard, (std::set<std::size_t>{0, 1}));
    // Weights are compared exactly, so neither the order in which the networks finish nor the
    // number of threads may touch a single bit of the result.
    EXPECT_EQ(weightsOf(*train(1)), weightsOf(*net)) << "one after the other";
    EXPECT_EQ(weightsOf(*train(0)), weightsOf(*net)) << "a thread per core";
}

}  // namespace
