#pragma once
// The incremental step of FANN's fann_train (its default tanh error function,
// no momentum) for a fully connected layered network, on flat weight arrays
// that the compiler vectorises. Every sum keeps FANN's order, so the weights
// come out bit for bit as TZyxFann::Train leaves them, several times sooner.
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

private:
    struct TLayer {
        std::size_t in = 0, out = 0;  // neurons, without the bias that feeds every output
        std::vector<float> rows;      // [out][in + 1]: FANN's own order, for the errors
        std::vector<float> columns;   // [in + 1][out]: the same weights, for the sums
    };

    void run(std::span<const float> inputs);
    void outputErrors(std::span<const float> targets);
    void backPropagate();
    void update();

    std::vector<TLayer> FLayers;
    std::vector<std::vector<float>> FValues;  // of each layer's neurons, the bias (1) last
    std::vector<std::vector<float>> FErrors;  // of each layer's neurons but the inputs
    std::vector<TFann_Connection> FOrder;     // the connections as the network lists them
    float FRate = 0.7f;
    double FSquares = 0;
    std::size_t FCount = 0;
};
