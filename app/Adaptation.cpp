/*
 * Retrains a copy of a loaded network on the taught drawings, following each with randomly picked
 * rehearsal drawings. A generator restarted from a fixed seed on each call drives both the
 * shuffling and the picks, so equal arguments give the same training order.
 */
#include "Adaptation.h"

#include <numeric>
#include <utility>
#include <vector>

namespace {

// splitmix64: small, fast, and the same sequence on every platform.
class TSequence {
public:
    uint64_t next()
    {
        uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

private:
    uint64_t FState = 0x5A0B1CEDull;
};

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
        // The shared target is one-hot only during this call: digit 3 sets target[3] to 1, trains,
        // then zeroes it for the next drawing.
        target[static_cast<std::size_t>(d.digit)] = 1.0f;
        net.Train(d.inputs, target);
        target[static_cast<std::size_t>(d.digit)] = 0.0f;
    };
    TSequence random;
    std::vector<std::size_t> order(taught.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    for (int32_t pass = 0; pass < how.passes; ++pass) {
        // Fisher-Yates shuffle; each pass reshuffles the order the last one left.
        for (std::size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[random.below(i)]);
        for (const std::size_t i : order) {
            train(taught[i]);
            if (rehearsal.empty()) continue;
            // With 5 taught drawings, 3 rehearsals each and 2 passes, this trains 30 times beside
            // 10 taught steps.
            for (int32_t r = 0; r < how.rehearsalPerTaught; ++r) train(rehearsal[random.below(rehearsal.size())]);
        }
    }
    net.ResetMse();
    return net;
}
