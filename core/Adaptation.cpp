#include "Adaptation.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

#include "Random.h"

namespace {

// The shuffles and rehearsal picks: a fixed stream, the same on every platform.
constexpr uint64_t kSeed = 0x5A0B1CED;

// Whether the network reads every drawing as its digit.
bool readsAll(const TZyxFann& net, std::span<const TDrawing> drawings)
{
    TOutputs outputs{};
    for (const TDrawing& d : drawings) {
        net.Run(d.inputs, outputs);
        if (!scoresUsable(outputs) || winningDigit(outputs) != d.digit) return false;
    }
    return true;
}

}  // namespace

TZyxFann adaptNetwork(const TZyxFann& loaded, std::span<const TDrawing> taught, std::span<const TDrawing> rehearsal,
                      const TAdaptation& how)
{
    TZyxFann net = loaded.Copy();
    if (taught.empty()) return net;
    net.SetLearningRate(how.learningRate);
    net.SetLearningMomentum(0.0f);
    std::vector<float> target(net.GetLayerArray().back(), 0.0f);
    const auto train = [&](const TDrawing& d) {
        target.at(static_cast<std::size_t>(d.digit)) = 1.0f;
        net.Train(d.inputs, target);
        target[static_cast<std::size_t>(d.digit)] = 0.0f;
    };
    TRandom random(kSeed);
    int32_t stopIn = how.extraPasses;
    std::vector<std::size_t> order(taught.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const int64_t stepsPerPass = int64_t(taught.size()) * (1 + (rehearsal.empty() ? 0 : how.rehearsalPerTaught));
    const int64_t passes = std::clamp<int64_t>(how.steps / stepsPerPass, 1, how.passes);
    for (int64_t pass = 0; pass < passes; ++pass) {
        shuffle(order, random);
        for (const std::size_t i : order) {
            train(taught[i]);
            if (rehearsal.empty()) continue;
            for (int32_t r = 0; r < how.rehearsalPerTaught; ++r) train(rehearsal[random.below(rehearsal.size())]);
        }
        if (how.extraPasses >= 0 && readsAll(net, taught) && --stopIn < 0) break;
    }
    net.ResetMse();
    return net;
}
