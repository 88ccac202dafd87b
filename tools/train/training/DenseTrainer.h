#pragma once
// The incremental step of FANN's fann_train (its default tanh error function,
// no momentum) for a fully connected layered network, on flat weight arrays
// of whole vectors, one neuron to a lane. Every sum keeps FANN's order, so
// the weights come out bit for bit as TZyxFann::Train leaves them, several
// times sooner.
#include <cstddef>
#include <span>
#include <vector>

#include "ZyxFann.h"

class TDenseTrainer {
public:
    // Takes the network's weights. Its hidden neurons must be
    // FANN_SIGMOID_SYMMETRIC and its outputs FANN_SIGMOID, all of FANN's
    // default steepness 0.5, with no momentum; std::invalid_argument unless
    // it is fully connected layer to layer.
    explicit TDenseTrainer(const TZyxFann& net);

    void setLearningRate(float rate) { FRate = rate; }
    void train(std::span<const float> inputs, std::span<const float> targets);
    // The mean squared error of the outputs since the last reset, as GetMSE.
    float mse() const { return FCount ? float(FSquares / double(FCount)) : 0.0f; }
    void resetMse() { FSquares = 0, FCount = 0; }
    // The weights as TZyxFann::GetConnectionArray lists them.
    std::vector<TFann_Connection> connections() const;

    // Sixteen floats, one neuron or one input each, added and multiplied lane
    // by lane exactly as one float at a time.
    using TLanes = float __attribute__((vector_size(16 * sizeof(float)), aligned(16 * sizeof(float)), may_alias));
    static constexpr std::size_t kLaneFloats = sizeof(TLanes) / sizeof(float);

private:
    // Values padded with zeros to whole lanes, read as floats or as lanes.
    struct TPadded {
        struct alignas(TLanes) TBlock {
            float floats[kLaneFloats];
        };
        std::vector<TBlock> blocks;
        float* data() { return blocks.data()->floats; }
        const float* data() const { return blocks.data()->floats; }
        TLanes* lanes() { return reinterpret_cast<TLanes*>(blocks.data()); }
        const TLanes* lanes() const { return reinterpret_cast<const TLanes*>(blocks.data()); }
    };
    struct TLayer {
        std::size_t in = 0, out = 0;  // neurons, without the bias that feeds every output
        std::size_t inLanes = 0, outLanes = 0;  // of the in + 1 inputs and of the out neurons
        TPadded rows;     // [out][inLanes]: FANN's own order, for the errors; the first layer has none
        TPadded columns;  // [in + 1][outLanes]: the same weights, for the sums
    };

    void run(std::span<const float> inputs);
    void outputErrors(std::span<const float> targets);
    void backPropagate();
    void update();

    std::vector<TLayer> FLayers;
    std::vector<TPadded> FValues;  // of each layer's neurons, the bias (1) after them
    std::vector<TPadded> FErrors;  // of each layer's neurons but the inputs
    TPadded FSums;                 // of the layer being run
    TPadded FSteps;                // of the layer being updated
    std::vector<TFann_Connection> FOrder;  // the connections as the network lists them
    float FRate = 0.7f;
    double FSquares = 0;
    std::size_t FCount = 0;
};
