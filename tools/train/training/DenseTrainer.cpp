#include "DenseTrainer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "VectorState.h"

namespace {

constexpr float kSteepness = 0.5f;  // FANN's default
constexpr float kMaxSum = 150.0f / kSteepness;
std::size_t lanesFor(std::size_t floats)
{
    return (floats + TDenseTrainer::kLaneFloats - 1) / TDenseTrainer::kLaneFloats;
}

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
    const auto padded = [](std::size_t floats, float value) {
        TPadded p;
        p.blocks.resize(lanesFor(floats));
        std::fill_n(p.data(), floats, value);
        return p;
    };
    for (std::size_t l = 1; l < sizes.size(); ++l) {
        TLayer layer;
        layer.in = sizes[l - 1];
        layer.out = sizes[l];
        layer.inLanes = lanesFor(layer.in + 1);
        layer.outLanes = lanesFor(layer.out);
        const std::size_t next = first + layer.in + 1;
        // The first layer's errors are never passed down, so it needs no rows.
        if (l > 1) layer.rows.blocks.resize(layer.out * layer.inLanes);
        layer.columns.blocks.resize((layer.in + 1) * layer.outLanes);
        for (std::size_t j = 0; j < layer.out; ++j)
            for (std::size_t i = 0; i <= layer.in; ++i, ++connection) {
                if (connection >= FOrder.size() || FOrder[connection].from_neuron != first + i ||
                    FOrder[connection].to_neuron != next + j)
                    throw std::invalid_argument("the dense trainer takes only fully connected layered networks");
                const float w = FOrder[connection].weight;
                if (l > 1) layer.rows.data()[j * layer.inLanes * kLaneFloats + i] = w;
                layer.columns.data()[i * layer.outLanes * kLaneFloats + j] = w;
            }
        first = next;
        FValues.push_back(padded(layer.in + 1, 1.0f));
        FErrors.push_back(padded(layer.out + 1, 0.0f));
        FSums.blocks.resize(std::max(FSums.blocks.size(), layer.outLanes));
        FLayers.push_back(std::move(layer));
    }
    if (FLayers.empty() || connection != FOrder.size())
        throw std::invalid_argument("the dense trainer takes only fully connected layered networks");
    FValues.push_back(padded(FLayers.back().out + 1, 1.0f));
    FSteps = FSums;
}

std::vector<TFann_Connection> TDenseTrainer::connections() const
{
    std::vector<TFann_Connection> out = FOrder;
    std::size_t connection = 0;
    for (const TLayer& layer : FLayers)
        for (std::size_t j = 0; j < layer.out; ++j)
            for (std::size_t i = 0; i <= layer.in; ++i)
                out[connection++].weight = layer.columns.data()[i * layer.outLanes * kLaneFloats + j];
    return out;
}

void TDenseTrainer::train(std::span<const float> inputs, std::span<const float> targets)
{
    if (inputs.size() < FLayers.front().in || targets.size() < FLayers.back().out)
        throw std::invalid_argument("too few inputs or targets for the network");
    ClearUpperVectorState();
    run(inputs);
    outputErrors(targets);
    backPropagate();
    update();
}

// The three loops run as wide as the processor allows; a lane's arithmetic
// is the same at every width.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define WIDEST_LANES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define WIDEST_LANES
#endif

// fann_run: each sum takes the first (n mod 4) products one by one, highest
// first, then four at a time; here one output per lane.
WIDEST_LANES void TDenseTrainer::run(std::span<const float> inputs)
{
    std::copy_n(inputs.begin(), FLayers.front().in, FValues.front().data());
    for (std::size_t l = 0; l < FLayers.size(); ++l) {
        const TLayer& layer = FLayers[l];
        const float* x = FValues[l].data();
        TLanes* sums = FSums.lanes();
        const std::size_t lanes = layer.outLanes, n = layer.in + 1;
        std::fill_n(sums, lanes, TLanes{});
        std::size_t i = n & 3;
        for (std::size_t k = i; k-- > 0;) {
            const TLanes* w = &layer.columns.lanes()[k * lanes];
            const float xk = x[k];
            for (std::size_t b = 0; b < lanes; ++b) sums[b] += w[b] * xk;
        }
        for (; i != n; i += 4) {
            const TLanes *w0 = &layer.columns.lanes()[i * lanes], *w1 = w0 + lanes, *w2 = w1 + lanes, *w3 = w2 + lanes;
            const float x0 = x[i], x1 = x[i + 1], x2 = x[i + 2], x3 = x[i + 3];
            for (std::size_t b = 0; b < lanes; ++b) sums[b] += w0[b] * x0 + w1[b] * x1 + w2[b] * x2 + w3[b] * x3;
        }
        const bool output = l + 1 == FLayers.size();
        const float* sum = FSums.data();
        float* values = FValues[l + 1].data();
        for (std::size_t j = 0; j < layer.out; ++j) {
            const float s = std::clamp(kSteepness * sum[j], -kMaxSum, kMaxSum);
            values[j] = output ? sigmoid(s) : sigmoidSymmetric(s);
        }
    }
}

// fann_compute_MSE.
void TDenseTrainer::outputErrors(std::span<const float> targets)
{
    const float* values = FValues.back().data();
    float* errors = FErrors.back().data();
    for (std::size_t j = 0; j < FLayers.back().out; ++j) {
        const float diff = targets[j] - values[j];
        FSquares += double(diff * diff);
        ++FCount;
        errors[j] = sigmoidDerived(values[j]) * tanhError(diff);
    }
}

// fann_backpropagate_MSE, down to the first hidden layer: a neuron's error
// gathers its outputs' errors in their order, one neuron per lane. The rows
// take their share of fann_update_weights in the same pass, each weight read
// for the error before it moves.
WIDEST_LANES void TDenseTrainer::backPropagate()
{
    for (std::size_t l = FLayers.size() - 1; l > 0; --l) {
        TLayer& layer = FLayers[l];
        // Locals: a store through the lanes may alias any float the loops would reread.
        const std::size_t lanes = layer.inLanes, out = layer.out;
        const float* from = FErrors[l].data();
        const TLanes* x = FValues[l].lanes();
        TLanes* to = FErrors[l - 1].lanes();
        std::fill_n(to, lanes, TLanes{});
        TLanes* w = layer.rows.lanes();
        for (std::size_t j = 0; j < out; ++j, w += lanes) {
            const float e = from[j], step = e * FRate;
            for (std::size_t b = 0; b < lanes; ++b) {
                to[b] += e * w[b];
                w[b] += step * x[b];
            }
        }
        const float* values = FValues[l].data();
        float* errors = FErrors[l - 1].data();
        for (std::size_t i = 0; i <= layer.in; ++i) errors[i] *= sigmoidSymmetricDerived(values[i]);
    }
}

// fann_update_weights without momentum on the columns, whose weights the
// rows already moved alike.
WIDEST_LANES void TDenseTrainer::update()
{
    for (std::size_t l = 0; l < FLayers.size(); ++l) {
        TLayer& layer = FLayers[l];
        const std::size_t n = layer.in + 1, out = layer.out, lanes = layer.outLanes;
        const float* x = FValues[l].data();
        const float* errors = FErrors[l].data();
        float* step = FSteps.data();
        for (std::size_t j = 0; j < out; ++j) step[j] = errors[j] * FRate;
        std::fill(step + out, step + lanes * kLaneFloats, 0.0f);  // the padding's weights stay zero
        const TLanes* steps = FSteps.lanes();
        TLanes* w = layer.columns.lanes();
        for (std::size_t i = 0; i < n; ++i, w += lanes) {
            const float xi = x[i];
            for (std::size_t b = 0; b < lanes; ++b) w[b] += steps[b] * xi;
        }
    }
}
