// Joining networks: the joined network's output sums are the mean of the
// members' sums, whatever the layer sizes, so it reads as they do together.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "Ensemble.h"
#include "FileBytes.h"
#include "Random.h"
#include "SparseNetwork.h"
#include "ZyxFann.h"

namespace {

// Builds small seeded networks, joins them with joinNetworks and compares the result with the
// members run one by one. The members' outputs are taken back through logit first, because the
// averaging holds for the sums and not for the sigmoid's outputs. Two further tests go through a
// file: one reloads the joined network saved without its zero weights, the other checks that a
// network with none to drop keeps its text. The same layers and seed give the same weights, so a
// failure can be repeated.
TZyxFann randomNetwork(std::initializer_list<uint32_t> layers, uint64_t seed)
{
    TZyxFann net(layers, 1.0f);
    net.SetActivationFunctionHidden(FANN_SIGMOID_SYMMETRIC);
    net.SetActivationFunctionOutput(FANN_SIGMOID);
    std::vector<TFann_Connection> connections = net.GetConnectionArray();
    TRandom random(seed);
    for (TFann_Connection& c : connections) c.weight = random.uniform(-0.8f, 0.8f);
    net.SetWeightArray(connections);
    return net;
}

// The output function undone: FANN's sigmoid is monotone in the sum.
float logit(float y) { return std::log(y / (1 - y)); }

TEST(EnsembleTest, JoinedNetworkAveragesTheMembersSums)
{
    // Three different seeds: with equal members, a join that merely copied one of them would pass
    // too.
    const TZyxFann a = randomNetwork({5, 4, 3, 2}, 1), b = randomNetwork({5, 4, 3, 2}, 2), c = randomNetwork({5, 4, 3, 2}, 3);
    const TZyxFann* members[] = {&a, &b, &c};
    const std::unique_ptr<TZyxFann> joined = joinNetworks(members);
    // Hidden layers stand side by side, 3 * 4 = 12 and 3 * 3 = 9, while the 5 inputs and 2 outputs
    // are shared.
    EXPECT_EQ(joined->GetLayerArray(), (std::vector<uint32_t>{5, 12, 9, 2}));

    TRandom random(7);
    for (int trial = 0; trial < 20; ++trial) {
        std::array<float, 5> in;
        for (float& v : in) v = random.uniform(-1, 1);
        std::array<float, 2> out, each;
        joined->Run(in, out);
        for (std::size_t o = 0; o < out.size(); ++o) {
            float mean = 0;
            for (const TZyxFann* m : members) {
                m->Run(in, each);
                // Averaging outputs would give another figure: logits 0 and 2 have the mean 1, but
                // their outputs 0.5 and 0.881 average 0.690, whose logit is about 0.80.
                mean += logit(each[o]) / 3;
            }
            EXPECT_NEAR(logit(out[o]), mean, 1e-4) << "trial " << trial << ", output " << o;
        }
    }
}

TEST(EnsembleTest, OneMemberIsItselfAndShapesMustAgree)
{
    const TZyxFann a = randomNetwork({3, 4, 2}, 4), other = randomNetwork({3, 5, 2}, 5);
    const TZyxFann* alone[] = {&a};
    std::vector<float> expected, got;
    for (const TFann_Connection& c : a.GetConnectionArray()) expected.push_back(c.weight);
    for (const TFann_Connection& c : joinNetworks(alone)->GetConnectionArray()) got.push_back(c.weight);
    // Compared exactly and in order, so joining one member may neither rescale nor reorder its
    // weights.
    EXPECT_EQ(got, expected);

    const TZyxFann* mixed[] = {&a, &other};
    // Inputs and outputs agree here; the hidden layers, 4 against 5, are enough to be refused.
    EXPECT_THROW(joinNetworks(mixed), std::invalid_argument);
    EXPECT_THROW(joinNetworks({}), std::invalid_argument);
}

// Saved without the zero weights between the members, the joined network is
// smaller and reads every input exactly, bit for bit, as before.
TEST(EnsembleTest, SavedWithoutZeroWeightsReadsExactlyTheSame)
{
    const TZyxFann a = randomNetwork({6, 12, 10, 4}, 8), b = randomNetwork({6, 12, 10, 4}, 9);
    const TZyxFann* members[] = {&a, &b};
    const std::unique_ptr<TZyxFann> joined = joinNetworks(members);
    TRandom random(11);
    std::vector<TDrawing> samples(200);
    for (TDrawing& s : samples)
        for (float& v : s.inputs) v = random.uniform(0, 1);
    const auto file = std::filesystem::path(testing::TempDir()) / "sparse.net";
    // The samples hold the window's 32 inputs; the network reads the first 6.
    saveWithoutZeroWeights(*joined, file, samples);

    const TZyxFann saved(file);
    ASSERT_TRUE(saved.HasNetwork()) << saved.LoadError();
    EXPECT_EQ(saved.GetLayerArray(), joined->GetLayerArray());
    // Between the hidden layers the joined network has 24 * 20 = 480 weights, of which 2 * 12 * 10
    // = 240 link different members and are zero.
    EXPECT_LT(saved.GetTotalConnections(), joined->GetTotalConnections());
    EXPECT_NE(ReadWholeFile(file).find("connection_rate=0."), std::string::npos);
    for (const TDrawing& s : samples) {
        std::array<float, 4> full, read;
        joined->Run(s.inputs, full);
        saved.Run(s.inputs, read);
        // Comparing bytes is stricter than comparing floats, which would take 0 and -0 as equal.
        EXPECT_EQ(std::memcmp(full.data(), read.data(), sizeof full), 0);
    }
}

TEST(EnsembleTest, ANetworkWithoutZeroFoursIsSavedAsItWas)
{
    const TZyxFann a = randomNetwork({6, 12, 10, 4}, 8);
    const auto file = std::filesystem::path(testing::TempDir()) / "full.net";
    a.SaveToFile(file);
    const std::string text = ReadWholeFile(file);
    EXPECT_EQ(withoutZeroWeightFours(text), text);
}

}  // namespace
