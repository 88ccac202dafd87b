/*
 * Widens the hidden layers by the number of networks, renumbers each member's neurons into its own
 * stretch of them, and gathers the weights under their new pairs of neurons before writing them
 * into a fresh network. Where several members land on the same pair their weights are summed, so
 * weights into the output layer are divided by the number of members first.
 */
#include "Ensemble.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ZyxFann.h"

namespace {

// Where a layer's neurons start in the network's numbering (each layer ends with its bias neuron).
std::vector<uint32_t> layerStarts(std::span<const uint32_t> layers)
{
    std::vector<uint32_t> starts{0};
    // Gives one entry more than there are layers; the last one bounds the search for a neuron's
    // layer.
    for (const uint32_t size : layers) starts.push_back(starts.back() + size + 1);
    return starts;
}

}  // namespace

std::unique_ptr<TZyxFann> joinNetworks(std::span<const TZyxFann* const> members)
{
    if (members.empty()) throw std::invalid_argument("no networks to join");
    const std::vector<uint32_t> layers = members[0]->GetLayerArray();
    const uint32_t count = static_cast<uint32_t>(members.size());
    const std::size_t last = layers.size() - 1;
    std::vector<uint32_t> joinedLayers = layers;
    for (std::size_t l = 1; l < last; ++l) joinedLayers[l] *= count;
    const std::vector<uint32_t> starts = layerStarts(layers), joinedStarts = layerStarts(joinedLayers);

    // A member's neuron in the joined network: inputs, outputs and biases are shared.
    const auto joined = [&](uint32_t member, uint32_t neuron) {
        // With layers 2, 3, 1 and two members, member 1's neuron 4 is position 1 of the hidden
        // layer and becomes 3 + 1 * 3 + 1 = 7; its bias neuron 6 becomes 9, as member 0's does.
        std::size_t l = 0;
        while (neuron >= starts[l + 1]) ++l;
        const uint32_t position = neuron - starts[l];
        if (position == layers[l]) return joinedStarts[l] + joinedLayers[l];  // the layer's bias
        const bool hidden = l > 0 && l < last;
        return joinedStarts[l] + (hidden ? member * layers[l] : 0) + position;
    };
    std::map<std::pair<uint32_t, uint32_t>, float> weights;
    for (uint32_t m = 0; m < count; ++m) {
        if (members[m]->GetLayerArray() != layers) throw std::invalid_argument("networks of different shapes");
        for (const TFann_Connection& c : members[m]->GetConnectionArray()) {
            const bool intoOutput = c.to_neuron >= starts[last];
            weights[{joined(m, c.from_neuron), joined(m, c.to_neuron)}] += intoOutput ? c.weight / float(count) : c.weight;
        }
    }

    auto net = std::make_unique<TZyxFann>(joinedLayers, 1.0f);
    net->SetActivationFunctionHidden(members[0]->ActivationFunctionHidden());
    net->SetActivationFunctionOutput(members[0]->ActivationFunctionOutput());
    net->SetLearningRate(members[0]->LearningRate());
    std::vector<TFann_Connection> connections = net->GetConnectionArray();
    for (TFann_Connection& c : connections) {
        const auto found = weights.find({c.from_neuron, c.to_neuron});
        // Pairs linking different members' hidden neurons were never gathered; the explicit zero
        // replaces the new network's own weight there.
        c.weight = found == weights.end() ? 0.0f : found->second;
    }
    net->SetWeightArray(connections);
    return net;
}
