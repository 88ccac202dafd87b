// The vectorised training step must leave exactly the weights FANN's own does.
#include <gtest/gtest.h>

#include <bit>
#include <stdexcept>

#include "DenseTrainer.h"
#include "Random.h"
#include "ZyxFann.h"

namespace {

std::vector<uint32_t> bitsOf(const std::vector<TFann_Connection>& connections)
{
    std::vector<uint32_t> bits;
    for (const TFann_Connection& c : connections) bits.push_back(std::bit_cast<uint32_t>(c.weight));
    return bits;
}

TZyxFann trainedShape(std::span<const uint32_t> layers, float connectionRate = 1.0f)
{
    TZyxFann net(layers, connectionRate);
    net.SetActivationFunctionHidden(FANN_SIGMOID_SYMMETRIC);
    net.SetActivationFunctionOutput(FANN_SIGMOID);
    return net;
}

// Hidden layers whose inputs with the bias leave 1, 3 and 2 over a multiple of
// four, so each way FANN starts a sum is taken; large steps reach the clipped
// derivatives and the error function's bounds.
TEST(DenseTrainerTest, LeavesTheWeightsFannsOwnStepLeaves)
{
    const std::vector<uint32_t> layers{32, 18, 9, 10};
    TZyxFann fann = trainedShape(layers);
    fann.SetLearningRate(0.9f);
    TDenseTrainer dense(fann);
    dense.setLearningRate(0.9f);
    TRandom random(3);
    for (int step = 0; step < 300; ++step) {
        std::vector<float> inputs(32), targets(10, 0.0f);
        for (float& x : inputs) x = random.uniform(-3.0f, 3.0f);
        targets[random.below(10)] = 1.0f;
        fann.Train(inputs, targets);
        dense.train(inputs, targets);
    }
    const std::vector<TFann_Connection> trained = dense.connections();
    EXPECT_EQ(bitsOf(trained), bitsOf(fann.GetConnectionArray()));
    EXPECT_NE(bitsOf(trained), bitsOf(trainedShape(layers).GetConnectionArray())) << "the weights moved";
    EXPECT_NEAR(dense.mse(), fann.GetMSE(), 1e-4f * fann.GetMSE());
}

TEST(DenseTrainerTest, RefusesNetworksItWouldTrainOtherwise)
{
    const std::vector<uint32_t> layers{4, 3, 2};
    EXPECT_THROW(TDenseTrainer(trainedShape(layers, 0.5f)), std::invalid_argument) << "sparse";
    TZyxFann linear = trainedShape(layers);
    linear.SetActivationFunctionOutput(FANN_LINEAR);
    EXPECT_THROW(TDenseTrainer{linear}, std::invalid_argument);
    TZyxFann momentum = trainedShape(layers);
    momentum.SetLearningMomentum(0.5f);
    EXPECT_THROW(TDenseTrainer{momentum}, std::invalid_argument);
}

}  // namespace
