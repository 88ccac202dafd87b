#pragma once
// Draws MNIST digits as a user draws them and reads them as the window
// does (inkInputs). Each drawing depends only on the seed, the digit and the
// copy number, so the result does not depend on the threads.
#include <cstdint>
#include <span>
#include <vector>

#include "DrawingList.h"
#include "DrawingRun.h"
#include "Idx.h"

struct TMnistJob {
    const TIdxImages* images = nullptr;
    std::span<const uint8_t> labels;
    std::span<const int32_t> indices;  // which digits
    int32_t copies = 1;                // drawings of each
    bool varied = false;               // the hand's variations, or size and place only
    uint64_t seed = 0;
};

// In the order of the indices, each digit's copies together. A drawing that
// left no ink (an empty scan) is left out.
std::vector<TDrawing> renderMnistSamples(const TMnistJob& job, const TDrawingRun& run = {});
