#pragma once
// The 32 inputs lie close together (about 0.6 to 1.0) and move together, which
// stalls training; the network trains on them standardised, and the scaling is
// folded into its first layer afterwards so that it takes the raw inputs.
#include <span>
#include <vector>

#include "Recognition.h"
#include "fann.h"

struct TInputScaling {
    TInputs mean{};
    TInputs spread{};  // standard deviation, never 0
};

TInputScaling measureScaling(std::span<const TInputs> inputs);
TInputs standardised(const TInputs& raw, const TInputScaling& scaling);

// Rewrites the weights from the input layer (neurons 0..31, bias neuron 32),
// so that the raw inputs give the sums the standardised ones gave.
void foldScaling(std::span<TFann_Connection> connections, const TInputScaling& scaling);
