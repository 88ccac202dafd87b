// Standardising the inputs and folding the scaling back into the first layer.
#include <gtest/gtest.h>

#include <cmath>

#include "InputScaling.h"
#include "Random.h"

namespace {

// Measures a scaling from random inputs, then checks it in two ways: applied to the inputs by
// standardised, and folded into first-layer weights by foldScaling. The second must give raw
// inputs the sums that the unfolded weights give standardised ones, and the helper sum works those
// out by hand. The inputs' ranges differ with their index, so a scaling applied to the wrong input
// shows up.
std::vector<TInputs> randomInputs(std::size_t count, uint64_t seed)
{
    TRandom random(seed);
    std::vector<TInputs> inputs(count);
    for (TInputs& in : inputs)
        for (std::size_t i = 0; i < kInputCount; ++i) in[i] = 0.6f + 0.02f * float(i % 5) + random.uniform(0, 0.3f);
    return inputs;
}

TEST(InputScalingTest, StandardisedInputsHaveMeanZeroAndSpreadOne)
{
    std::vector<TInputs> inputs = randomInputs(500, 3);
    for (TInputs& in : inputs) in[7] = 0.75f;  // an input that never moves
    const TInputScaling scaling = measureScaling(inputs);
    for (std::size_t i = 0; i < kInputCount; ++i) {
        double sum = 0, squares = 0;
        for (const TInputs& in : inputs) {
            const float z = standardised(in, scaling)[i];
            // With a mean of zero, the mean of the squares is the variance, so both checks below
            // need only these two totals.
            sum += z, squares += double(z) * z;
        }
        EXPECT_NEAR(sum / 500, 0.0, 1e-4) << i;
        if (i != 7) {
            EXPECT_NEAR(squares / 500, 1.0, 1e-3) << i;
        }
    }
    // The measured spread would be 0 and could not be divided by; with 1 in its place the input
    // standardises to 0.
    EXPECT_EQ(scaling.spread[7], 1.0f);
}

// Two neurons of the first hidden layer (33 and 34) and one further
// connection, which folding must leave alone.
std::vector<TFann_Connection> firstLayer(uint64_t seed)
{
    TRandom random(seed);
    std::vector<TFann_Connection> connections;
    // Runs one past the inputs, because neuron kInputCount is the bias, for which sum uses a
    // constant 1.
    for (unsigned to : {33u, 34u})
        for (unsigned from = 0; from <= kInputCount; ++from) connections.push_back({from, to, random.uniform(-2, 2)});
    connections.push_back({33, 36, 0.5f});
    return connections;
}

double sum(const std::vector<TFann_Connection>& connections, unsigned to, const TInputs& in)
{
    double s = 0;
    for (const TFann_Connection& c : connections)
        if (c.to_neuron == to) s += c.weight * (c.from_neuron < kInputCount ? in[c.from_neuron] : 1.0);
    return s;
}

TEST(InputScalingTest, FoldedWeightsGiveRawInputsTheStandardisedSums)
{
    const std::vector<TInputs> inputs = randomInputs(200, 5);
    const TInputScaling scaling = measureScaling(inputs);
    const std::vector<TFann_Connection> trained = firstLayer(9);
    std::vector<TFann_Connection> folded = trained;
    foldScaling(folded, scaling);
    for (const TInputs& raw : std::span(inputs).first(20)) {
        // Each weight is divided by its spread and the mean's share moves to the bias. With weight
        // 2, mean 0.75 and spread 0.1, that is 20 and -15: raw 0.85 gives 17 - 15 = 2, as 2 * 1
        // does.
        for (unsigned to : {33u, 34u}) EXPECT_NEAR(sum(folded, to, raw), sum(trained, to, standardised(raw, scaling)), 1e-3);
    }
    EXPECT_EQ(folded.back().weight, 0.5f);
}

}  // namespace
