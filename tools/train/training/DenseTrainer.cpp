/*
 * Trains a layered network one sample at a time on flat arrays. The constructor copies the weights
 * and checks their order; each train call then runs forward, computes the output errors, carries
 * them back and changes the weights, and connections hands the result back in the network's order.
 * The steps share FValues and FErrors, so they only work in that sequence. Each weight is stored
 * twice, by output and by input, so that the inner loops read memory in a row, and both copies
 * must change together.
 */
#include "DenseTrainer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "VectorState.h"

namespace {

constexpr float kSteepness = 0.5f;  // FANN's default
// Comes to 300, at which exp(600) still fits in a double.
constexpr float kMaxSum = 150.0f / kSteepness;

// FANN's activations and derivatives, their exp and log in double as FANN's C calls them.
float sigmoid(float sum) { return float(1.0f / (1.0f + std::exp(double(-2.0f * sum)))); }
float sigmoidSymmetric(float sum) { return float(2.0f / (1.0f + std::exp(double(-2.0f * sum))) - 1.0f); }
float sigmoidDerived(float value)
{
    // The slope is computed from the neuron's output, not its sum. Without the clamp an output of
    // 0 or 1 would have slope 0 and stop learning; with it the slope is at least 0.0099.
    value = std::clamp(value, 0.01f, 0.99f);
    return 2.0f * kSteepness * value * (1.0f - value);
}
float sigmoidSymmetricDerived(float value)
{
    value = std::clamp(value, -0.98f, 0.98f);
    return kSteepness * (1.0f - value * value);
}

// The tanh error function FANN trains with by default.
float tanhError(float diff)
{
    // Near -1 and 1 the logarithm below would run to infinity, so the error is capped at 17. In
    // between it grows faster than diff: 0.5 gives about 1.1.
    if (diff < -.9999999) return -17.0f;
    if (diff > .9999999) return 17.0f;
    return float(std::log((1.0 + diff) / (1.0 - diff)));
}

}  // namespace

TDenseTrainer::TDenseTrainer(const TZyxFann& net) : FOrder(net.GetConnectionArray())
{
    if (net.ActivationFunctionHidden() != FANN_SIGMOID_SYMMETRIC || net.ActivationFunctionOutput() != FANN_SIGMOID ||
        net.LearningMomentum() != 0.0f)
        throw std::invalid_argument("the dense trainer takes symmetric sigmoid hidden neurons, sigmoid outputs and no momentum");
    const std::vector<uint32_t> sizes = net.GetLayerArray();
    std::size_t connection = 0, first = 0;  // first: the global number of the layer's first neuron
    for (std::size_t l = 1; l < sizes.size(); ++l) {
        TLayer layer;
        layer.in = sizes[l - 1];
        layer.out = sizes[l];
        // Skips the layer's neurons and its bias: with 3 inputs numbered 0 to 2 and the bias 3,
        // the next layer starts at 4.
        const std::size_t next = first + layer.in + 1;
        layer.rows.resize(layer.out * (layer.in + 1));
        layer.columns.resize(layer.rows.size());
        for (std::size_t j = 0; j < layer.out; ++j)
            for (std::size_t i = 0; i <= layer.in; ++i, ++connection) {
                // Connections must come grouped by target neuron, sources ascending and the bias
                // (i == layer.in) last, because rows is filled and later read back in exactly this
                // order.
                if (connection >= FOrder.size() || FOrder[connection].from_neuron != first + i ||
                    FOrder[connection].to_neuron != next + j)
                    throw std::invalid_argument("the dense trainer takes only fully connected layered networks");
                const float w = FOrder[connection].weight;
                layer.rows[j * (layer.in + 1) + i] = w;
                layer.columns[i * layer.out + j] = w;
            }
        first = next;
        // FValues[l] feeds FLayers[l] and FErrors[l] belongs to its outputs, so the two are one
        // layer apart. The bias slot gets its 1 here and run never overwrites it.
        FValues.emplace_back(layer.in + 1, 1.0f);
        // One slot more than the outputs, since backPropagate also writes an error for the bias;
        // update does not read it.
        FErrors.emplace_back(layer.out + 1, 0.0f);
        FLayers.push_back(std::move(layer));
    }
    // Connections left over, such as ones that skip a layer, are refused here, as is a network
    // without any layer to train.
    if (FLayers.empty() || connection != FOrder.size())
        throw std::invalid_argument("the dense trainer takes only fully connected layered networks");
    FValues.emplace_back(FLayers.back().out + 1, 1.0f);
}

std::vector<TFann_Connection> TDenseTrainer::connections() const
{
    std::vector<TFann_Connection> out = FOrder;
    std::size_t connection = 0;
    for (const TLayer& layer : FLayers)
        for (const float w : layer.rows) out[connection++].weight = w;
    return out;
}

void TDenseTrainer::train(std::span<const float> inputs, std::span<const float> targets)
{
    // Longer spans are accepted and their surplus is ignored.
    if (inputs.size() < FLayers.front().in || targets.size() < FLayers.back().out)
        throw std::invalid_argument("too few inputs or targets for the network");
    ClearUpperVectorState();
    run(inputs);
    outputErrors(targets);
    backPropagate();
    // Has to come last: backPropagate needs the weights that run used, and update turns the errors
    // into steps in place.
    update();
}

// fann_run: each sum takes the first (n mod 4) products one by one, highest
// first, then four at a time; here one output per lane.
void TDenseTrainer::run(std::span<const float> inputs)
{
    std::copy_n(inputs.begin(), FLayers.front().in, FValues.front().begin());
    for (std::size_t l = 0; l < FLayers.size(); ++l) {
        const TLayer& layer = FLayers[l];
        const float* x = FValues[l].data();
        float* sums = FValues[l + 1].data();
        const std::size_t out = layer.out, n = layer.in + 1;
        std::fill_n(sums, out, 0.0f);
        // With n = 6 the loop below takes products 1 and 0, and the next one takes 2 to 5
        // together.
        std::size_t i = n & 3;
        for (std::size_t k = i; k-- > 0;) {
            const float* w = &layer.columns[k * out];
            for (std::size_t j = 0; j < out; ++j) sums[j] += w[j] * x[k];
        }
        for (; i != n; i += 4) {
            const float *w0 = &layer.columns[i * out], *w1 = w0 + out, *w2 = w1 + out, *w3 = w2 + out;
            for (std::size_t j = 0; j < out; ++j)
                sums[j] += w0[j] * x[i] + w1[j] * x[i + 1] + w2[j] * x[i + 2] + w3[j] * x[i + 3];
        }
        const bool output = l + 1 == FLayers.size();
        for (std::size_t j = 0; j < out; ++j) {
            const float sum = std::clamp(kSteepness * sums[j], -kMaxSum, kMaxSum);
            sums[j] = output ? sigmoid(sum) : sigmoidSymmetric(sum);
        }
    }
}

// fann_compute_MSE.
void TDenseTrainer::outputErrors(std::span<const float> targets)
{
    const std::vector<float>& values = FValues.back();
    std::vector<float>& errors = FErrors.back();
    for (std::size_t j = 0; j < FLayers.back().out; ++j) {
        const float diff = targets[j] - values[j];
        // The reported error uses the plain difference, while the error for training goes through
        // tanhError.
        FSquares += double(diff * diff);
        ++FCount;
        errors[j] = sigmoidDerived(values[j]) * tanhError(diff);
    }
}

// fann_backpropagate_MSE, down to the first hidden layer: a neuron's error
// gathers its outputs' errors in their order, one neuron per lane.
void TDenseTrainer::backPropagate()
{
    // Stops before layer 0, whose sources are the network's inputs and need no error. At each pass
    // FErrors[l] is already complete.
    for (std::size_t l = FLayers.size() - 1; l > 0; --l) {
        const TLayer& layer = FLayers[l];
        const std::size_t n = layer.in + 1;
        const float* from = FErrors[l].data();
        float* to = FErrors[l - 1].data();
        // The buffer still holds the steps of the previous sample.
        std::fill_n(to, n, 0.0f);
        for (std::size_t j = 0; j < layer.out; ++j) {
            const float e = from[j];
            const float* w = &layer.rows[j * n];
            for (std::size_t i = 0; i < n; ++i) to[i] += e * w[i];
        }
        const float* values = FValues[l].data();
        for (std::size_t i = 0; i < n; ++i) to[i] *= sigmoidSymmetricDerived(values[i]);
    }
}

// fann_update_weights without momentum, on both copies of the weights.
void TDenseTrainer::update()
{
    for (std::size_t l = 0; l < FLayers.size(); ++l) {
        TLayer& layer = FLayers[l];
        const std::size_t n = layer.in + 1, out = layer.out;
        const float* x = FValues[l].data();
        float* steps = FErrors[l].data();
        // Overwrites the errors with the steps; the next train call computes them afresh.
        for (std::size_t j = 0; j < out; ++j) steps[j] *= FRate;
        for (std::size_t j = 0; j < out; ++j) {
            float* w = &layer.rows[j * n];
            for (std::size_t i = 0; i < n; ++i) w[i] += steps[j] * x[i];
        }
        // Adds the same product to the same weight as the loop above, only in the other storage
        // order, so the two copies stay equal.
        for (std::size_t i = 0; i < n; ++i) {
            float* w = &layer.columns[i * out];
            for (std::size_t j = 0; j < out; ++j) w[j] += steps[j] * x[i];
        }
    }
}
