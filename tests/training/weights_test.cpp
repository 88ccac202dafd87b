// Setting weights through the wrapper, which training needs to start from
// its own seed and to fold the input scaling in.
#include <gtest/gtest.h>

#include "Errors.h"
#include "ZyxFann.h"

namespace {

const std::vector<uint32_t> kLayers{3, 4, 2};

TEST(SetWeightArrayTest, WeightsAreReadBackAndUsed)
{
    TZyxFann net(kLayers, 1.0f);
    std::vector<TFann_Connection> connections = net.GetConnectionArray();
    for (std::size_t i = 0; i < connections.size(); ++i) connections[i].weight = 0.01f * float(i) - 0.1f;
    net.SetWeightArray(connections);
    const std::vector<TFann_Connection> back = net.GetConnectionArray();
    ASSERT_EQ(back.size(), connections.size());
    for (std::size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i].weight, connections[i].weight) << i;

    // All weights zero: every sigmoid output sits at one half.
    for (TFann_Connection& c : connections) c.weight = 0;
    net.SetWeightArray(connections);
    const std::vector<float> inputs{0.3f, 0.9f, 0.1f};
    std::vector<float> outputs(2);
    net.Run(inputs, outputs);
    EXPECT_EQ(outputs, (std::vector<float>{0.5f, 0.5f}));
}

TEST(SetWeightArrayTest, UnknownConnectionChangesNothing)
{
    TZyxFann net(kLayers, 1.0f);
    const std::vector<TFann_Connection> before = net.GetConnectionArray();
    std::vector<TFann_Connection> changed = before;
    for (TFann_Connection& c : changed) c.weight = 0.25f;
    changed.push_back({0, 1, 1.0f});  // input to input: no such connection
    EXPECT_THROW(net.SetWeightArray(changed), Exception);
    const std::vector<TFann_Connection> after = net.GetConnectionArray();
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].weight, before[i].weight) << i;
}

}  // namespace
