/*
 * Measures each input's mean and spread over a set of samples, applies them to single samples, and
 * moves the same arithmetic into a network's first-layer weights. Folding must use the scaling the
 * network was trained with, and just once, since it changes the weights in place.
 */
#include "InputScaling.h"

#include <algorithm>
#include <cmath>
#include <map>

TInputScaling measureScaling(std::span<const TInputs> inputs)
{
    TInputScaling s;
    const double n = static_cast<double>(std::max<std::size_t>(inputs.size(), 1));
    for (std::size_t i = 0; i < kInputCount; ++i) {
        double sum = 0, squares = 0;
        for (const TInputs& in : inputs) sum += in[i], squares += double(in[i]) * in[i];
        const double mean = sum / n;
        // Rounding can push the variance of a nearly constant input below zero, where the square
        // root would be NaN.
        const double sd = std::sqrt(std::max(squares / n - mean * mean, 0.0));
        s.mean[i] = static_cast<float>(mean);
        // An input that never moves carries nothing: leave its scale alone.
        s.spread[i] = sd > 1e-6 ? static_cast<float>(sd) : 1.0f;
    }
    return s;
}

TInputs standardised(const TInputs& raw, const TInputScaling& scaling)
{
    TInputs out;
    for (std::size_t i = 0; i < kInputCount; ++i) out[i] = (raw[i] - scaling.mean[i]) / scaling.spread[i];
    return out;
}

void foldScaling(std::span<TFann_Connection> connections, const TInputScaling& scaling)
{
    constexpr unsigned kBias = kInputCount;
    // w * (x - m) / s = (w / s) * x - w * m / s: the constant goes to the bias.
    std::map<unsigned, double> shift;
    // This pass needs the weights still undivided, so it finishes before the next one changes
    // them. A weight of 2 with mean 0.8 and spread 0.1 becomes 20 and takes 16 off the bias: raw
    // 0.9 gives 18 - 16 = 2, as standardised 1 did.
    for (const TFann_Connection& c : connections)
        if (c.from_neuron < kBias) shift[c.to_neuron] += double(c.weight) * scaling.mean[c.from_neuron] / scaling.spread[c.from_neuron];
    for (TFann_Connection& c : connections) {
        if (c.from_neuron < kBias)
            c.weight /= scaling.spread[c.from_neuron];
        else if (c.from_neuron == kBias)
            c.weight = static_cast<float>(c.weight - shift[c.to_neuron]);
    }
}
