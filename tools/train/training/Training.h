#pragma once
// Trains a network on drawn digits with FANN's incremental step (DenseTrainer.h) on
// standardised inputs in a shuffled order, keeping the epoch that reads the
// validation digits best; the result takes the raw inputs.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "DrawingList.h"

class TZyxFann;

struct TTrainOptions {
    std::vector<uint32_t> hidden{192, 96};  // hidden layer sizes
    int32_t epochs = 18;
    float learningRate = 0.1f;  // of the first epoch; it falls geometrically...
    float finalLearningRate = 0.005f;  // ...to this in the last
    uint64_t seed = 1;
};

struct TTrainStatus {
    int32_t epoch = 0;             // 1-based
    double epochDone = 0;          // share of this epoch's samples trained
    float mse = 0;                 // of this epoch so far
    double validationAccuracy = 0; // after the latest whole epoch
    double bestAccuracy = 0;
};

using TTrainProgress = std::function<void(const TTrainStatus&)>;

std::unique_ptr<TZyxFann> trainNetwork(std::span<const TDrawing> train, std::span<const TDrawing> validation,
                                       const TTrainOptions& options, const TTrainProgress& progress = {});

// Hears from every network's thread, one call at a time, with the network's number.
using TJoinedProgress = std::function<void(std::size_t network, const TTrainStatus&)>;

// `networks` networks trained on the same samples, the n-th with seed
// options.seed + n (its starting weights and its order of samples), side by
// side on up to `jobs` threads (0: one per core), then joined into one
// (Ensemble.h). The result does not depend on the threads.
std::unique_ptr<TZyxFann> trainJoinedNetwork(std::span<const TDrawing> train, std::size_t networks,
                                             std::span<const TDrawing> validation, const TTrainOptions& options,
                                             const TJoinedProgress& progress = {}, unsigned jobs = 0);
